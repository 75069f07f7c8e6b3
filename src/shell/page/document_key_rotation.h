#pragma once
// The web view's side of the bridge's per-document invoke keys: a fresh key
// in the document-start scripts for each main-frame navigation the core
// allows, and the bridge told of each commit and of each document the
// engine restores from its back/forward cache (see bridge/document_keys.h).

#include <string>
#include <vector>

#include "shell/page/web_view_preparation.h"
#include "shell/platform/web_view.h"

namespace lexora::shell {

class DocumentKeyRotation {
public:
    DocumentKeyRotation(std::string webviewLabel, DocumentKeyHooks hooks,
                        std::function<std::vector<platform::UserScript>(const std::string& invokeKey)> scripts);

    void attach(platform::WebView* view) { view_ = view; }

    // Main thread, from inside the decision of a main-frame navigation to url
    // that the core allows, before the backend applies it.
    void navigationAllowed(const std::string& url);
    // Main thread: a main-frame document committed at url.
    void committed(const std::string& url);
    // Main thread: a message of the application's script world, from the
    // main frame's document restored from the cache: its key.
    void restored(const std::string& key);

private:
    std::string label_;
    DocumentKeyHooks hooks_;
    std::function<std::vector<platform::UserScript>(const std::string& invokeKey)> scripts_;
    platform::WebView* view_ = nullptr;
};

}  // namespace lexora::shell
