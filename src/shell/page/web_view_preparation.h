#pragma once
// Preparing a web view from a window record: its label, page URL, window
// origin, configuration for the backend, scheme registrations, message
// handler, page policies and page-load hooks.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "base/url.h"
#include "base/wire_names.h"
#include "settings/window_record.h"
#include "shell/app_state.h"
#include "shell/menu/menu_keys.h"
#include "shell/page/page_policy.h"
#include "shell/platform/web_view.h"

namespace lexora::shell {

// Answers a scheme request once; may be called later and from any thread.
// A responder whose every copy is dropped without being called tells the
// core that the request will never be answered: the request is released.
using SchemeResponder = std::function<void(platform::SchemeResponse response)>;
// Handles one request of a private scheme for the web view with that label.
using SchemeHandler = std::function<void(const std::string& webviewLabel, const platform::SchemeRequest& request,
                                         SchemeResponder responder)>;
// Handles one text posted on the "ipc" message channel; `evaluate` runs a
// script in the posting web view (any thread; queued before the first commit).
// The text is absent for a string that the backend did not copy because its
// length showed it to be longer than the limit (scriptMessageLimit).
using ScriptMessageHandler =
    std::function<void(const std::string& webviewLabel, const std::string& pageUrl,
                       std::optional<std::string_view> text, std::function<void(std::string)> evaluate)>;

// Writes what the message channel's rate limit holds back once it is due and
// says how long until the next is (absent: nothing waits); `evaluate` as for
// ScriptMessageHandler.
using MessageErrorsFlush = std::function<std::optional<std::chrono::milliseconds>(
    const std::string& webviewLabel, std::function<void(std::string)> evaluate)>;

enum class PageLoadPhase { Started, Finished };
using PageLoadHook = std::function<void(const std::string& webviewLabel, const std::string& url, PageLoadPhase)>;

inline constexpr const char* IpcScheme = wire::IpcScheme;
inline constexpr const char* MessageHandlerName = wire::MessageHandler;

// The bridge's invoke keys of a web view's main-frame documents (see
// bridge/document_keys.h): each main-frame navigation the core allows gets
// a fresh key; each commit and each document restored from the engine's
// back/forward cache is told.
struct DocumentKeyHooks {
    // A fresh key, installed in the bridge for the web view's main-frame
    // navigation to url; absent while the installed key still serves (no
    // document has been shown yet); an error when none can be made.
    std::function<Result<std::optional<std::string>>(const std::string& webviewLabel, const std::string& url)> freshKey;
    // A main-frame document committed at url.
    std::function<void(const std::string& webviewLabel, const std::string& url)> committed;
    // The main-frame document was restored from the cache holding this key.
    std::function<void(const std::string& webviewLabel, const std::string& key)> restored;
};

// What the bridge contributes to every web view.
struct WebViewBridge {
    // The bridge's first document-start script (window.ipc), main frame
    // only; only the shell's close guard comes before it.
    std::string messageChannelScript;
    // The rest of the document-start scripts for a window, in injection
    // order, rendered with an invoke key (the first one: the key made at
    // start-up).
    std::function<std::vector<platform::UserScript>(const settings::WindowRecord& record, const std::string& invokeKey)>
        scriptList;
    DocumentKeyHooks documentKeys;
    // The "ipc" scheme handler.
    SchemeHandler ipcSchemeHandler;
    // The "ipc" script message handler.
    ScriptMessageHandler messageHandler;
    MessageErrorsFlush messageErrorsFlush;
    // Page-load hooks of the application and of the command groups.
    std::vector<PageLoadHook> pageLoadHooks;
    // Navigation checks of the command groups; every one must allow.
    std::vector<NavigationCheck> navigationChecks;
};

struct SchemeRegistration {
    std::string scheme;
    SchemeHandler handler;
};

// Scheme registrations in order; a name is registered once, the first
// registration of it wins.
class SchemeRegistrations {
public:
    // Adds the registration unless one of that name exists; true when added.
    bool addIfAbsent(std::string scheme, SchemeHandler handler);
    const SchemeHandler* find(const std::string& scheme) const;
    std::vector<std::string> names() const;

private:
    std::vector<SchemeRegistration> registrations_;
};

// What the web view decides on its own, from the record and the settings.
struct WebViewPolicies {
    DownloadHandler downloads = DownloadHandler::Absent;
    bool dragDropEnabled = true;
    bool acceptFirstMouse = false;
    // The LMS site's base URL; absent when the frontend is no URL.
    std::optional<Url> siteUrl;
};

struct PendingWebView {
    std::string label;
    // The document-start scripts rendered with an invoke key (the
    // configuration holds them with the first one).
    std::function<std::vector<platform::UserScript>(const std::string& invokeKey)> documentScripts;
    DocumentKeyHooks documentKeys;
    // Shown on the application's own pages.
    std::string productName;
    std::string windowLabel;
    std::string pageUrl;
    std::string windowOrigin;
    platform::WebViewConfiguration configuration;
    SchemeRegistrations schemes;
    ScriptMessageHandler messageHandler;
    MessageErrorsFlush messageErrorsFlush;
    std::vector<PageLoadHook> pageLoadHooks;
    std::vector<NavigationCheck> navigationChecks;
    WebViewPolicies policies;
    // The keys of the application's menu bar; null without one. It outlives
    // the web view.
    const MenuKeys* menuKeys = nullptr;
};

// Prepares the web view of a window record. The application's own schemes
// come first, then "veska" and "ipc", each only if no registration of that
// name exists yet. Fails when a web view with that label exists, or for a
// "data" page URL.
Result<PendingWebView> prepareWebView(AppState& state, const settings::WindowRecord& record,
                                      const WebViewBridge& bridge,
                                      std::vector<SchemeRegistration> applicationSchemes = {});

// The configuration of the fixed settings and of the record's web view keys.
platform::WebViewConfiguration webViewConfiguration(const settings::WindowRecord& record);

}  // namespace lexora::shell
