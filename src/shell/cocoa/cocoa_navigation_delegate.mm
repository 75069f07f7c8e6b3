#include "shell/cocoa/cocoa_navigation_delegate.h"

#include "shell/cocoa/cocoa_strings.h"

namespace {

WKNavigationActionPolicy actionPolicy(lexora::platform::NavigationPolicy policy) {
    switch (policy) {
    case lexora::platform::NavigationPolicy::Allow:
        return WKNavigationActionPolicyAllow;
    case lexora::platform::NavigationPolicy::Cancel:
        return WKNavigationActionPolicyCancel;
    case lexora::platform::NavigationPolicy::Download:
        return WKNavigationActionPolicyDownload;
    }
    return WKNavigationActionPolicyCancel;
}

WKNavigationResponsePolicy responsePolicy(lexora::platform::NavigationPolicy policy) {
    switch (policy) {
    case lexora::platform::NavigationPolicy::Allow:
        return WKNavigationResponsePolicyAllow;
    case lexora::platform::NavigationPolicy::Cancel:
        return WKNavigationResponsePolicyCancel;
    case lexora::platform::NavigationPolicy::Download:
        return WKNavigationResponsePolicyDownload;
    }
    return WKNavigationResponsePolicyCancel;
}

}  // namespace

@implementation LXNavigationDelegate {
    lexora::platform::WebViewDelegate* _delegate;
}

- (instancetype)initWithDelegate:(lexora::platform::WebViewDelegate*)delegate {
    self = [super init];
    if (self)
        _delegate = delegate;
    return self;
}

- (void)detach {
    _delegate = nullptr;
}

- (void)webView:(WKWebView*)webView
    decidePolicyForNavigationAction:(WKNavigationAction*)navigationAction
                    decisionHandler:(void (^)(WKNavigationActionPolicy))decisionHandler {
    if (!_delegate) {
        decisionHandler(WKNavigationActionPolicyCancel);
        return;
    }
    lexora::platform::NavigationAction action;
    action.url = lexora::cocoa::absoluteString(navigationAction.request.URL);
    action.shouldPerformDownload = navigationAction.shouldPerformDownload;
    action.mainFrame = navigationAction.targetFrame ? navigationAction.targetFrame.mainFrame : true;
    decisionHandler(actionPolicy(_delegate->decidePolicyForNavigationAction(action)));
}

- (void)webView:(WKWebView*)webView
    decidePolicyForNavigationResponse:(WKNavigationResponse*)navigationResponse
                      decisionHandler:(void (^)(WKNavigationResponsePolicy))decisionHandler {
    if (!_delegate) {
        decisionHandler(WKNavigationResponsePolicyCancel);
        return;
    }
    lexora::platform::NavigationResponse response{bool(navigationResponse.canShowMIMEType),
                                                  bool(navigationResponse.forMainFrame)};
    decisionHandler(responsePolicy(_delegate->decidePolicyForNavigationResponse(response)));
}

// A download exists only when the core answered Download; with no download
// delegate to take it, it is cancelled before anything is written.
- (void)webView:(WKWebView*)webView
     navigationAction:(WKNavigationAction*)navigationAction
    didBecomeDownload:(WKDownload*)download {
    [download cancel:nil];
}

- (void)webView:(WKWebView*)webView
    navigationResponse:(WKNavigationResponse*)navigationResponse
     didBecomeDownload:(WKDownload*)download {
    [download cancel:nil];
}

- (void)webView:(WKWebView*)webView didCommitNavigation:(WKNavigation*)navigation {
    if (_delegate)
        _delegate->didCommitNavigation(lexora::cocoa::absoluteString(webView.URL));
}

- (void)webView:(WKWebView*)webView didFinishNavigation:(WKNavigation*)navigation {
    if (_delegate)
        _delegate->didFinishNavigation(lexora::cocoa::absoluteString(webView.URL));
}

- (void)webViewWebContentProcessDidTerminate:(WKWebView*)webView {
    if (_delegate)
        _delegate->webContentProcessDidTerminate();
}

@end
