// Used only by scripts/macos-typecheck. The part of WebKit's public Cocoa
// API (WKWebView and the objects around it) that the AppKit backend uses,
// declared from the engine's public headers and Apple's documentation, with
// the availability of each declaration, so that a use newer than the
// deployment target is reported. On a Mac the SDK's own WebKit.h is used.
#pragma once
#import <Cocoa/Cocoa.h>

// Declares, without implementing them, the types through which an application drives a web view. A
// WKWebViewConfiguration gathers the data store, preferences, user content controller and scheme
// handlers, and goes to the WKWebView initialiser. Control then comes back through protocols: the
// navigation delegate decides and follows loads, the UI delegate answers dialogs, permission and
// new-window requests, message handlers receive what page scripts post, and scheme handlers serve
// custom URLs. LX_MACOS tags a declaration with the macOS release that introduced it and is
// undefined at the end, which leaves the name free for other headers.
#define LX_MACOS(version) __attribute__((availability(macos, introduced = version)))

// Up to the matching END, a plain object pointer counts as nonnull, so just the exceptions are
// marked nullable, null_resettable or null_unspecified.
NS_ASSUME_NONNULL_BEGIN

@class WKContentWorld, WKDownload, WKFrameInfo, WKNavigation, WKWebView, WKWebViewConfiguration, WKWindowFeatures;

// The answer to a navigation before its request is sent. Values count from 0, so Cancel is 0 and a
// zeroed variable refuses the load.
typedef NS_ENUM(NSInteger, WKNavigationActionPolicy) {
    WKNavigationActionPolicyCancel,
    WKNavigationActionPolicyAllow,
    WKNavigationActionPolicyDownload LX_MACOS(11.3),
};

// The same choice made later, once the response headers are known; Download here saves a response
// the view would otherwise show.
typedef NS_ENUM(NSInteger, WKNavigationResponsePolicy) {
    WKNavigationResponsePolicyCancel,
    WKNavigationResponsePolicyAllow,
    WKNavigationResponsePolicyDownload LX_MACOS(11.3),
};

// Prompt is the zero value: WebKit asks the user itself, while Grant and Deny settle the request
// without a question.
typedef NS_ENUM(NSInteger, WKPermissionDecision) {
    WKPermissionDecisionPrompt,
    WKPermissionDecisionGrant,
    WKPermissionDecisionDeny,
} LX_MACOS(12.0);

typedef NS_ENUM(NSInteger, WKMediaCaptureType) {
    WKMediaCaptureTypeCamera,
    WKMediaCaptureTypeMicrophone,
    WKMediaCaptureTypeCameraAndMicrophone,
} LX_MACOS(12.0);

// AtDocumentStart runs a script before the page's own scripts, which a script that sets up an API
// for the page needs. AtDocumentEnd runs once the document is parsed, when its elements can be
// found.
typedef NS_ENUM(NSInteger, WKUserScriptInjectionTime) {
    WKUserScriptInjectionTimeAtDocumentStart,
    WKUserScriptInjectionTimeAtDocumentEnd,
};

// A bit set: Audio | Video is 1 | 2 = 3, while All sets every bit and so covers more than those
// two. Test with a mask rather than with ==.
typedef NS_OPTIONS(NSUInteger, WKAudiovisualMediaTypes) {
    WKAudiovisualMediaTypeNone = 0,
    WKAudiovisualMediaTypeAudio = 1 << 0,
    WKAudiovisualMediaTypeVideo = 1 << 1,
    WKAudiovisualMediaTypeAll = NSUIntegerMax,
} LX_MACOS(10.12);

@interface WKSecurityOrigin : NSObject
@property(nonatomic, readonly, copy) NSString* protocol;
@property(nonatomic, readonly, copy) NSString* host;
// WebKit gives 0 when the origin uses the default port of its protocol, so 0 must not be printed
// as a port number.
@property(nonatomic, readonly) NSInteger port;
@end

@interface WKFrameInfo : NSObject <NSCopying>
@property(nonatomic, readonly, getter=isMainFrame) BOOL mainFrame;
@property(nonatomic, readonly, copy) NSURLRequest* request;
@property(nonatomic, readonly) WKSecurityOrigin* securityOrigin;
// Weak, so a kept frame info does not hold the web view alive; it reads nil once the view is gone.
@property(nonatomic, readonly, weak, nullable) WKWebView* webView LX_MACOS(11.0);
@end

@interface WKNavigation : NSObject
@end

typedef NS_ENUM(NSInteger, WKNavigationType) {
    // Counts from 0 to 4 for FormResubmitted; Other stands apart at -1, so the value cannot serve
    // directly as an array index.
    WKNavigationTypeLinkActivated,
    WKNavigationTypeFormSubmitted,
    WKNavigationTypeBackForward,
    WKNavigationTypeReload,
    WKNavigationTypeFormResubmitted,
    WKNavigationTypeOther = -1,
};

@interface WKNavigationAction : NSObject
@property(nonatomic, readonly, copy) WKFrameInfo* sourceFrame;
@property(nonatomic, readonly) WKNavigationType navigationType;
// Nil when the navigation is meant for a new window. Check for nil before asking isMainFrame,
// since a message to nil answers NO and would look like a subframe.
@property(nonatomic, readonly, copy, nullable) WKFrameInfo* targetFrame;
@property(nonatomic, readonly, copy) NSURLRequest* request;
// YES when the page asked for a download, for instance through a link's download attribute.
@property(nonatomic, readonly) BOOL shouldPerformDownload LX_MACOS(11.3);
@property(nonatomic, readonly) NSEventModifierFlags modifierFlags;
@property(nonatomic, readonly) NSInteger buttonNumber;
@end

@interface WKNavigationResponse : NSObject
@property(nonatomic, readonly, getter=isForMainFrame) BOOL forMainFrame;
@property(nonatomic, readonly, copy) NSURLResponse* response;
// NO means WebKit cannot display this type, the usual cue to answer with the Download policy.
@property(nonatomic, readonly) BOOL canShowMIMEType;
@end

@protocol WKDownloadDelegate;

LX_MACOS(11.3)
@interface WKDownload : NSObject
@property(nonatomic, readonly, nullable) NSURLRequest* originalRequest;
@property(nonatomic, weak) id<WKDownloadDelegate> delegate;
- (void)cancel:(void (^_Nullable)(NSData* _Nullable resumeData))completionHandler;
@end

LX_MACOS(11.3)
@protocol WKDownloadDelegate <NSObject>
@required
- (void)download:(WKDownload*)download
    decideDestinationUsingResponse:(NSURLResponse*)response
                 suggestedFilename:(NSString*)suggestedFilename
                 completionHandler:(void (^)(NSURL* _Nullable destination))completionHandler;
@optional
- (void)downloadDidFinish:(WKDownload*)download;
- (void)download:(WKDownload*)download didFailWithError:(NSError*)error resumeData:(nullable NSData*)resumeData;
@end

@interface WKWindowFeatures : NSObject
@end

LX_MACOS(10.12)
@interface WKOpenPanelParameters : NSObject
@property(nonatomic, readonly) BOOL allowsDirectories LX_MACOS(10.13.4);
@property(nonatomic, readonly) BOOL allowsMultipleSelection;
@end

@interface WKScriptMessage : NSObject
@property(nonatomic, readonly, copy) id body;
// Weak for the same reason as in WKFrameInfo: a stored message may outlive its view.
@property(nonatomic, readonly, weak, nullable) WKWebView* webView;
@property(nonatomic, readonly, copy) WKFrameInfo* frameInfo;
@property(nonatomic, readonly, copy) NSString* name;
@end

@class WKUserContentController;

@protocol WKScriptMessageHandler <NSObject>
@required
- (void)userContentController:(WKUserContentController*)userContentController
      didReceiveScriptMessage:(WKScriptMessage*)message;
@end

@interface WKUserScript : NSObject <NSCopying>
- (instancetype)initWithSource:(NSString*)source
                 injectionTime:(WKUserScriptInjectionTime)injectionTime
              forMainFrameOnly:(BOOL)forMainFrameOnly;
- (instancetype)initWithSource:(NSString*)source
                 injectionTime:(WKUserScriptInjectionTime)injectionTime
              forMainFrameOnly:(BOOL)forMainFrameOnly
                inContentWorld:(WKContentWorld*)contentWorld LX_MACOS(11.0);
@property(nonatomic, readonly, copy) NSString* source;
@end

@interface WKUserContentController : NSObject <NSSecureCoding>
@property(nonatomic, readonly, copy) NSArray<WKUserScript*>* userScripts;
- (void)addUserScript:(WKUserScript*)userScript;
- (void)removeAllUserScripts;
- (void)addScriptMessageHandler:(id<WKScriptMessageHandler>)scriptMessageHandler name:(NSString*)name;
- (void)addScriptMessageHandler:(id<WKScriptMessageHandler>)scriptMessageHandler
                   contentWorld:(WKContentWorld*)world
                           name:(NSString*)name LX_MACOS(11.0);
- (void)removeScriptMessageHandlerForName:(NSString*)name;
- (void)removeScriptMessageHandlerForName:(NSString*)name contentWorld:(WKContentWorld*)contentWorld LX_MACOS(11.0);
@end

@protocol WKURLSchemeTask <NSObject>
@property(nonatomic, readonly, copy) NSURLRequest* request;
- (void)didReceiveResponse:(NSURLResponse*)response;
- (void)didReceiveData:(NSData*)data;
- (void)didFinish;
- (void)didFailWithError:(NSError*)error;
// Order matters: the response first, then data in one or more pieces, then either didFinish or
// didFailWithError. WebKit raises an exception on calls out of order or after the end.
@end

LX_MACOS(10.13)
@protocol WKURLSchemeHandler <NSObject>
- (void)webView:(WKWebView*)webView startURLSchemeTask:(id<WKURLSchemeTask>)urlSchemeTask;
- (void)webView:(WKWebView*)webView stopURLSchemeTask:(id<WKURLSchemeTask>)urlSchemeTask;
// After stopURLSchemeTask the handler must not message that task again, or WebKit raises an
// exception; work still running for it has to be dropped.
@end

@interface WKWebsiteDataStore : NSObject <NSSecureCoding>
+ (WKWebsiteDataStore*)defaultDataStore;
+ (WKWebsiteDataStore*)nonPersistentDataStore;
+ (WKWebsiteDataStore*)dataStoreForIdentifier:(NSUUID*)identifier LX_MACOS(14.0);
// NO for a nonPersistentDataStore, which keeps cookies and caches in memory and writes none of
// them to disk.
@property(nonatomic, readonly, getter=isPersistent) BOOL persistent;
@end

typedef NS_ENUM(NSInteger, WKInactiveSchedulingPolicy) {
    WKInactiveSchedulingPolicySuspend,
    WKInactiveSchedulingPolicyThrottle,
    WKInactiveSchedulingPolicyNone,
} LX_MACOS(14.0);

@interface WKPreferences : NSObject <NSSecureCoding>
@property(nonatomic) BOOL javaScriptCanOpenWindowsAutomatically;
@property(nonatomic) BOOL tabFocusesLinks LX_MACOS(10.12.4);
@property(nonatomic, getter=isElementFullscreenEnabled) BOOL elementFullscreenEnabled LX_MACOS(12.3);
@property(nonatomic) WKInactiveSchedulingPolicy inactiveSchedulingPolicy LX_MACOS(14.0);
@end

LX_MACOS(10.15)
@interface WKWebpagePreferences : NSObject
@property(nonatomic) BOOL allowsContentJavaScript LX_MACOS(11.0);
@end

@interface WKWebViewConfiguration : NSObject <NSSecureCoding, NSCopying>
@property(nonatomic, strong) WKWebsiteDataStore* websiteDataStore;
@property(nonatomic, strong) WKUserContentController* userContentController;
@property(nonatomic, strong) WKPreferences* preferences;
// Assigning nil restores the default preferences, so reading it does not give nil.
@property(null_resettable, nonatomic, copy) WKWebpagePreferences* defaultWebpagePreferences LX_MACOS(10.15);
// Media kinds that wait for a user gesture before playing; None lets both audio and video start by
// themselves.
@property(nonatomic) WKAudiovisualMediaTypes mediaTypesRequiringUserActionForPlayback LX_MACOS(10.12);
- (void)setURLSchemeHandler:(nullable id<WKURLSchemeHandler>)urlSchemeHandler
               forURLScheme:(NSString*)urlScheme LX_MACOS(10.13);
- (nullable id<WKURLSchemeHandler>)urlSchemeHandlerForURLScheme:(NSString*)urlScheme LX_MACOS(10.13);
// Handlers must be registered before the web view is created, because the view copies its
// configuration. WebKit raises an exception for a scheme it already handles, such as https.
@end

@protocol WKNavigationDelegate <NSObject>
@optional
- (void)webView:(WKWebView*)webView
    decidePolicyForNavigationAction:(WKNavigationAction*)navigationAction
                    decisionHandler:(void (^)(WKNavigationActionPolicy))decisionHandler;
- (void)webView:(WKWebView*)webView
    decidePolicyForNavigationResponse:(WKNavigationResponse*)navigationResponse
                      decisionHandler:(void (^)(WKNavigationResponsePolicy))decisionHandler;
- (void)webView:(WKWebView*)webView didStartProvisionalNavigation:(null_unspecified WKNavigation*)navigation;
- (void)webView:(WKWebView*)webView
    didFailProvisionalNavigation:(null_unspecified WKNavigation*)navigation
                       withError:(NSError*)error;
- (void)webView:(WKWebView*)webView didCommitNavigation:(null_unspecified WKNavigation*)navigation;
- (void)webView:(WKWebView*)webView didFinishNavigation:(null_unspecified WKNavigation*)navigation;
- (void)webView:(WKWebView*)webView
    didFailNavigation:(null_unspecified WKNavigation*)navigation
            withError:(NSError*)error;
- (void)webViewWebContentProcessDidTerminate:(WKWebView*)webView LX_MACOS(10.11);
- (void)webView:(WKWebView*)webView
     navigationAction:(WKNavigationAction*)navigationAction
    didBecomeDownload:(WKDownload*)download LX_MACOS(11.3);
- (void)webView:(WKWebView*)webView
    navigationResponse:(WKNavigationResponse*)navigationResponse
     didBecomeDownload:(WKDownload*)download LX_MACOS(11.3);
// Each decision handler must be called exactly once, at once or later; WebKit raises an exception
// if it is released uncalled. A load that fails before didCommitNavigation reports through
// didFailProvisionalNavigation, a later failure through didFailNavigation.
@end

@protocol WKUIDelegate <NSObject>
@optional
- (nullable WKWebView*)webView:(WKWebView*)webView
    createWebViewWithConfiguration:(WKWebViewConfiguration*)configuration
               forNavigationAction:(WKNavigationAction*)navigationAction
                    windowFeatures:(WKWindowFeatures*)windowFeatures;
- (void)webViewDidClose:(WKWebView*)webView LX_MACOS(10.11);
- (void)webView:(WKWebView*)webView
    runJavaScriptAlertPanelWithMessage:(NSString*)message
                      initiatedByFrame:(WKFrameInfo*)frame
                     completionHandler:(void (^)(void))completionHandler;
- (void)webView:(WKWebView*)webView
    runJavaScriptConfirmPanelWithMessage:(NSString*)message
                        initiatedByFrame:(WKFrameInfo*)frame
                       completionHandler:(void (^)(BOOL result))completionHandler;
- (void)webView:(WKWebView*)webView
    runJavaScriptTextInputPanelWithPrompt:(NSString*)prompt
                              defaultText:(nullable NSString*)defaultText
                         initiatedByFrame:(WKFrameInfo*)frame
                        completionHandler:(void (^)(NSString* _Nullable result))completionHandler;
- (void)webView:(WKWebView*)webView
    requestMediaCapturePermissionForOrigin:(WKSecurityOrigin*)origin
                          initiatedByFrame:(WKFrameInfo*)frame
                                      type:(WKMediaCaptureType)type
                           decisionHandler:(void (^)(WKPermissionDecision decision))decisionHandler LX_MACOS(12.0);
- (void)webView:(WKWebView*)webView
    runOpenPanelWithParameters:(WKOpenPanelParameters*)parameters
              initiatedByFrame:(WKFrameInfo*)frame
             completionHandler:(void (^)(NSArray<NSURL*>* _Nullable URLs))completionHandler LX_MACOS(10.12);
// A web view returned for a new window must be built with the configuration passed in; nil opens
// none. The panel completion handlers must be called even when the user cancels: nil stands for a
// cancelled text prompt or file choice.
@end

LX_MACOS(11.0)
@interface WKFindConfiguration : NSObject <NSCopying>
@property(nonatomic) BOOL backwards;
@property(nonatomic) BOOL caseSensitive;
@property(nonatomic) BOOL wraps;
@end

LX_MACOS(11.0)
@interface WKFindResult : NSObject <NSCopying>
@property(nonatomic, readonly) BOOL matchFound;
@end

LX_MACOS(11.0)
@interface WKContentWorld : NSObject
@property(class, nonatomic, readonly) WKContentWorld* pageWorld;
@property(class, nonatomic, readonly) WKContentWorld* defaultClientWorld;
+ (WKContentWorld*)worldWithName:(NSString*)name;
@property(nullable, nonatomic, readonly, copy) NSString* name;
@end

@interface WKWebView : NSView
- (instancetype)initWithFrame:(NSRect)frame
                configuration:(WKWebViewConfiguration*)configuration NS_DESIGNATED_INITIALIZER;
- (nullable instancetype)initWithCoder:(NSCoder*)coder NS_DESIGNATED_INITIALIZER;
@property(nonatomic, readonly, copy) WKWebViewConfiguration* configuration;
@property(nullable, nonatomic, weak) id<WKNavigationDelegate> navigationDelegate;
@property(nullable, nonatomic, weak) id<WKUIDelegate> UIDelegate;
@property(nullable, nonatomic, readonly, copy) NSURL* URL;
@property(nullable, nonatomic, readonly, copy) NSString* title;
@property(nonatomic, readonly, getter=isLoading) BOOL loading;
@property(nonatomic, readonly) BOOL canGoBack;
@property(nonatomic, readonly) BOOL canGoForward;
@property(nonatomic) BOOL allowsBackForwardNavigationGestures;
@property(nonatomic) BOOL allowsMagnification;
@property(nonatomic) CGFloat magnification;
@property(nonatomic) BOOL allowsLinkPreview;
@property(nullable, nonatomic, copy) NSString* customUserAgent;
@property(nonatomic) CGFloat pageZoom LX_MACOS(11.0);
@property(nonatomic, null_resettable, copy) NSColor* underPageBackgroundColor LX_MACOS(12.0);
@property(nonatomic, getter=isInspectable) BOOL inspectable LX_MACOS(13.3);
- (nullable WKNavigation*)loadRequest:(NSURLRequest*)request;
- (nullable WKNavigation*)loadHTMLString:(NSString*)string baseURL:(nullable NSURL*)baseURL;
- (nullable WKNavigation*)reload;
- (nullable WKNavigation*)reloadFromOrigin;
- (nullable WKNavigation*)goBack;
- (nullable WKNavigation*)goForward;
- (void)stopLoading;
- (void)findString:(NSString*)string
    withConfiguration:(nullable WKFindConfiguration*)configuration
    completionHandler:(void (^)(WKFindResult* result))completionHandler LX_MACOS(11.0);
- (NSPrintOperation*)printOperationWithPrintInfo:(NSPrintInfo*)printInfo LX_MACOS(11.0);
- (void)evaluateJavaScript:(NSString*)javaScriptString
         completionHandler:(void (^_Nullable)(_Nullable id result, NSError* _Nullable error))completionHandler;
- (void)evaluateJavaScript:(NSString*)javaScriptString
                   inFrame:(nullable WKFrameInfo*)frame
            inContentWorld:(WKContentWorld*)contentWorld
         completionHandler:(void (^_Nullable)(_Nullable id result, NSError* _Nullable error))completionHandler
    LX_MACOS(11.0);
@end

NS_ASSUME_NONNULL_END

#undef LX_MACOS
