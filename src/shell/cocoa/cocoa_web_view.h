#pragma once
// The AppKit backend's web view: a WKWebView with its configuration, its
// delegates and the scheme tasks it has running (cocoa_scheme_tasks.mm),
// and find in page (cocoa_find_in_page.mm). Objective-C++ only.

#import <Cocoa/Cocoa.h>
#import <WebKit/WebKit.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "shell/cocoa/cocoa_network_monitor.h"
#include "shell/cocoa/cocoa_weak_owner.h"
#include "shell/platform/web_view.h"
#include "shell/platform/web_view_clients.h"

@class LXEngineView;
@class LXFindBar;
@class LXNoticeBar;
@class LXPageHint;
@class LXNavigationDelegate;
@class LXScriptMessageHandler;
@class LXSchemeHandler;
@class LXUIDelegate;

namespace lexora::cocoa {

class CocoaWindow;

class CocoaWebView final : public platform::WebView {
public:
    static Result<std::unique_ptr<CocoaWebView>> create(CocoaWindow& window,
                                                        const platform::WebViewConfiguration& configuration,
                                                        const platform::WebViewClients& clients);
    ~CocoaWebView() override;

    void loadUrl(const std::string& url) override;
    void evaluateJavaScript(const std::string& script) override;
    void replaceDocumentStartScripts(const std::vector<platform::UserScript>& scripts) override;
    void respondToSchemeTask(std::uint64_t taskId, const platform::SchemeResponse& response) override;
    void releaseSchemeTask(std::uint64_t taskId) override;
    std::string currentUrl() const override;
    void focus() override;
    void setZoomFactor(double factor) override;
    void showFindBar(const platform::FindOptions& options) override;
    void findAgain(platform::FindDirection direction, const platform::FindOptions& options) override;
    void printPage() override;
    bool launch(const std::string& url) override;
    void copyToClipboard(const std::string& text) override;
    void reload(platform::CachePolicy cache) override;
    void loadOwnPage(const std::string& html, const std::string& url) override;
    bool terminateWebContentProcess() override;
    std::unique_ptr<platform::Timer> startTimer(std::string_view name, std::chrono::milliseconds delay,
                                                platform::TimerCallback fired) override;
    void showNotice(const platform::Notice& notice) override;
    void hideNotice() override;
    void focusNotice() override;
    void showHint(const std::string& text) override;
    void hideHint() override;
    void askPageProcess(std::uint64_t question) override;
    void goBack() override;
    void goForward() override;
    void setMenuActionEnabled(platform::MenuAction action, bool enabled) override;
    void performHeldKey(const platform::MenuChoice& choice) override;
    void releaseHeldKey() override;
    void cancelOpenPanel() override;
    // After a commit or a finished load: tells the navigation client what the history
    // allows now (WKWebView canGoBack, canGoForward).
    void reportBackForward();

    // Called by the scheme handlers.
    void startSchemeTask(const std::string& scheme, id<WKURLSchemeTask> task);
    void stopSchemeTask(id<WKURLSchemeTask> task);

private:
    CocoaWebView(CocoaWindow& window, const platform::WebViewClients& clients)
        : window_(&window),
          navigation_(clients.navigation),
          ui_(clients.ui),
          scheme_(clients.scheme),
          input_(clients.input),
          links_{WeakOwner(clients.navigation), WeakOwner(clients.ui), WeakOwner(clients.scheme),
                 WeakOwner(clients.input), WeakOwner(*this)} {}
    Result<WKWebViewConfiguration*> makeConfiguration(const platform::WebViewConfiguration& configuration);
    void search(NSString* text, platform::FindDirection direction, const platform::FindOptions& options);
    // A main-frame load was allowed: the navigation client hears of it, and the
    // document-start scripts are kept out of the application's own pages.
    void mainFrameWillLoad(NSURL* url);
    void hideFindBar();
    // Tells the UI client whether the find bar shows and has text.
    void reportFindBar();

    CocoaWindow* window_;
    platform::NavigationClient& navigation_;
    platform::UiClient& ui_;
    platform::SchemeClient& scheme_;
    platform::InputClient& input_;
    // What the Objective-C objects (the delegates, the handlers, the engine's
    // view and the window's content view) forward to; all detached when this
    // object goes.
    struct Links {
        WeakOwner<platform::NavigationClient> navigation;
        WeakOwner<platform::UiClient> ui;
        WeakOwner<platform::SchemeClient> scheme;
        WeakOwner<platform::InputClient> input;
        WeakOwner<CocoaWebView> webView;
    };
    const Links links_;
    LXEngineView* view_ = nil;
    // WKWebView keeps its delegates weakly, and the configuration keeps the
    // scheme and message handlers: this object owns the delegates and tells
    // every handler when it goes.
    LXNavigationDelegate* navigationDelegate_ = nil;
    LXUIDelegate* uiDelegate_ = nil;
    LXScriptMessageHandler* messageHandler_ = nil;
    // The handler of the application's own content world.
    LXScriptMessageHandler* applicationHandler_ = nil;
    std::string applicationHandlerName_;
    std::vector<LXSchemeHandler*> schemeHandlers_;
    std::string messageHandlerName_;
    std::map<std::uint64_t, id<WKURLSchemeTask>> tasks_;
    std::vector<WKUserScript*> userScripts_;
    std::string ownPagesUrl_;
    bool scriptsInstalled_ = true;
    std::unique_ptr<CocoaNetworkMonitor> networkMonitor_;
    // Made when first shown; hidden, not removed, when closed.
    LXFindBar* findBar_ = nil;
    // Made when first shown; hidden, not removed, when it goes away.
    LXNoticeBar* noticeBar_ = nil;
    platform::Notice notice_;
    // Made when first shown; hidden, not removed, when its time is over.
    LXPageHint* hint_ = nil;
    platform::FindOptions findOptions_;
    std::uint64_t nextTaskId_ = 1;
};

}  // namespace lexora::cocoa
