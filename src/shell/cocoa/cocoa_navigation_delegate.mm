#include "shell/cocoa/cocoa_navigation_delegate.h"

#include "shell/cocoa/cocoa_download_delegate.h"
#include "shell/cocoa/cocoa_load_failure.h"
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

namespace lexora::cocoa {

platform::NavigationAction navigationActionOf(WKNavigationAction* navigationAction) {
    platform::NavigationAction action;
    action.url = absoluteString(navigationAction.request.URL);
    action.shouldPerformDownload = navigationAction.shouldPerformDownload;
    // No target frame: a new window's navigation, which would load the main
    // frame of that window.
    action.mainFrame = navigationAction.targetFrame ? navigationAction.targetFrame.mainFrame : true;
    action.userGesture = navigationAction.navigationType == WKNavigationTypeLinkActivated;
    return action;
}

}  // namespace lexora::cocoa

@implementation LXNavigationDelegate {
    lexora::platform::NavigationClient* _client;
    // A download keeps its delegate weakly: this object owns it.
    LXDownloadDelegate* _downloads;
}

- (instancetype)initWithClient:(lexora::platform::NavigationClient*)client {
    self = [super init];
    if (self)
        _client = client;
    return self;
}

- (void)detach {
    _client = nullptr;
}

- (void)webView:(WKWebView*)webView
    decidePolicyForNavigationAction:(WKNavigationAction*)navigationAction
                    decisionHandler:(void (^)(WKNavigationActionPolicy))decisionHandler {
    if (!_client) {
        decisionHandler(WKNavigationActionPolicyCancel);
        return;
    }
    const lexora::platform::NavigationAction action = lexora::cocoa::navigationActionOf(navigationAction);
    const lexora::platform::NavigationPolicy policy = _client->decidePolicyForNavigationAction(action);
    if (policy == lexora::platform::NavigationPolicy::Allow && action.mainFrame && navigationAction.targetFrame &&
        self.willLoadMainFrame)
        self.willLoadMainFrame(navigationAction.request.URL);
    decisionHandler(actionPolicy(policy));
}

- (void)webView:(WKWebView*)webView
    decidePolicyForNavigationResponse:(WKNavigationResponse*)navigationResponse
                      decisionHandler:(void (^)(WKNavigationResponsePolicy))decisionHandler {
    if (!_client) {
        decisionHandler(WKNavigationResponsePolicyCancel);
        return;
    }
    lexora::platform::NavigationResponse response;
    response.canShowMimeType = navigationResponse.canShowMIMEType;
    response.mainFrame = navigationResponse.forMainFrame;
    if ([navigationResponse.response isKindOfClass:NSHTTPURLResponse.class]) {
        auto* http = static_cast<NSHTTPURLResponse*>(navigationResponse.response);
        if (NSString* disposition = [http valueForHTTPHeaderField:@"Content-Disposition"])
            response.contentDisposition = lexora::cocoa::toStdString(disposition);
    }
    decisionHandler(responsePolicy(_client->decidePolicyForNavigationResponse(response)));
}

// A download the engine started: cancelled before it asks for a
// destination unless the core allows it; an allowed one is given a
// delegate that names its destination (without one nothing is written).
- (void)decideDownload:(WKDownload*)download url:(NSURL*)url {
    if (!_client || !_client->allowsDownload(lexora::cocoa::absoluteString(url))) {
        [download cancel:nil];
        return;
    }
    if (!_downloads)
        _downloads = [LXDownloadDelegate new];
    download.delegate = _downloads;
}

- (void)webView:(WKWebView*)webView
     navigationAction:(WKNavigationAction*)navigationAction
    didBecomeDownload:(WKDownload*)download {
    [self decideDownload:download url:navigationAction.request.URL];
}

- (void)webView:(WKWebView*)webView
    navigationResponse:(WKNavigationResponse*)navigationResponse
     didBecomeDownload:(WKDownload*)download {
    [self decideDownload:download url:navigationResponse.response.URL];
}

- (void)webView:(WKWebView*)webView didCommitNavigation:(WKNavigation*)navigation {
    if (self.didEndMainFrameLoad)
        self.didEndMainFrameLoad();
    if (_client)
        _client->didCommitNavigation(lexora::cocoa::absoluteString(webView.URL));
}

- (void)webView:(WKWebView*)webView didFinishNavigation:(WKNavigation*)navigation {
    if (_client)
        _client->didFinishNavigation(lexora::cocoa::absoluteString(webView.URL));
}

- (void)webView:(WKWebView*)webView
    didFailProvisionalNavigation:(WKNavigation*)navigation
                       withError:(NSError*)error {
    if (self.didEndMainFrameLoad)
        self.didEndMainFrameLoad();
    if (_client)
        _client->didFailNavigation(lexora::cocoa::loadFailureOf(error, webView.URL, true));
}

- (void)webView:(WKWebView*)webView didFailNavigation:(WKNavigation*)navigation withError:(NSError*)error {
    if (_client)
        _client->didFailNavigation(lexora::cocoa::loadFailureOf(error, webView.URL, false));
}

// The engine gives no reason for the end of its content process: a crash,
// unless the application ended it.
- (void)webViewWebContentProcessDidTerminate:(WKWebView*)webView {
    const auto reason = self.terminatingContentProcess ? lexora::platform::TerminationReason::ByApplication
                                                       : lexora::platform::TerminationReason::Crashed;
    self.terminatingContentProcess = NO;
    if (_client)
        _client->webContentProcessDidTerminate(reason);
}

@end
