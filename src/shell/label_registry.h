#pragma once
// The label registry: each window label to its window, each web view label to
// its web view. Shared by every thread behind one lock; the objects it points
// to are touched on the main thread only.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "shell/window/window_id.h"

namespace lexora::shell {

class WebViewHost;

// Fails with the label rule's message when the label holds anything but
// Unicode letters and digits and the characters '-', '/', ':' and '_'.
Result<void> checkWindowLabel(std::string_view label);

class LabelRegistry {
public:
    // Fails when a window with that label is registered.
    Result<void> addWindow(const std::string& label, WindowId id);
    // Fails when a web view with that label is registered.
    Result<void> addWebView(const std::string& label, const std::string& windowLabel, WebViewHost& host);
    // Removes the window and every web view it hosts.
    void removeWindow(const std::string& label);

    bool hasWindow(const std::string& label) const;
    bool hasWebView(const std::string& label) const;
    std::optional<WindowId> window(const std::string& label) const;
    // The label of the window that hosts the web view.
    std::optional<std::string> windowOfWebView(const std::string& webViewLabel) const;
    // Main thread only: the web view object, or null when it is gone.
    WebViewHost* webView(const std::string& label) const;
    std::vector<std::string> windowLabels() const;
    std::vector<std::string> webViewLabels() const;
    // The labels of the web views the window hosts.
    std::vector<std::string> webViewsOfWindow(const std::string& windowLabel) const;

private:
    struct WebViewEntry {
        std::string windowLabel;
        WebViewHost* host = nullptr;
    };
    // Against a command answering on a background thread (none does here)
    // that looks up a label while the main thread adds or removes one.
    mutable std::mutex mutex_;
    std::map<std::string, WindowId> windows_;
    std::map<std::string, WebViewEntry> webViews_;
};

}  // namespace lexora::shell
