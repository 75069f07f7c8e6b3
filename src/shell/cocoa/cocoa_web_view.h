#pragma once
// The AppKit backend's web view: a WKWebView with its configuration, its
// delegates and the scheme tasks it has running. Objective-C++ only.

#import <Cocoa/Cocoa.h>
#import <WebKit/WebKit.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "shell/platform/web_view.h"

@class LXEngineView;
@class LXFindBar;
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
                                                        platform::WebViewDelegate& delegate);
    ~CocoaWebView() override;

    void loadUrl(const std::string& url) override;
    void evaluateJavaScript(const std::string& script) override;
    void respondToSchemeTask(std::uint64_t taskId, const platform::SchemeResponse& response) override;
    std::string currentUrl() const override;
    void focus() override;
    void setZoomFactor(double factor) override;
    void showFindBar(const platform::FindOptions& options) override;
    void findAgain(platform::FindDirection direction, const platform::FindOptions& options) override;
    void printPage() override;

    // Called by the scheme handlers.
    void startSchemeTask(const std::string& scheme, id<WKURLSchemeTask> task);
    void stopSchemeTask(id<WKURLSchemeTask> task);

private:
    CocoaWebView(CocoaWindow& window, platform::WebViewDelegate& delegate) : window_(&window), delegate_(delegate) {}
    Result<WKWebViewConfiguration*> makeConfiguration(const platform::WebViewConfiguration& configuration);
    void search(NSString* text, platform::FindDirection direction, const platform::FindOptions& options);
    void hideFindBar();

    CocoaWindow* window_;
    platform::WebViewDelegate& delegate_;
    LXEngineView* view_ = nil;
    // WKWebView keeps its delegates weakly, and the configuration keeps the
    // scheme and message handlers: this object owns the delegates and tells
    // every handler when it goes.
    LXNavigationDelegate* navigationDelegate_ = nil;
    LXUIDelegate* uiDelegate_ = nil;
    LXScriptMessageHandler* messageHandler_ = nil;
    std::vector<LXSchemeHandler*> schemeHandlers_;
    std::string messageHandlerName_;
    std::map<std::uint64_t, id<WKURLSchemeTask>> tasks_;
    // Made when first shown; hidden, not removed, when closed.
    LXFindBar* findBar_ = nil;
    platform::FindOptions findOptions_;
    std::uint64_t nextTaskId_ = 1;
};

}  // namespace lexora::cocoa
