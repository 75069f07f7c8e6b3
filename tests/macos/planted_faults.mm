// Faults the macOS type check must report, one per marked line. The test
// (typecheck_faults_test.py) runs the check on this file and expects an
// error on every line marked FAULT, and on no other line.
#import <Cocoa/Cocoa.h>
#import <WebKit/WebKit.h>

__attribute__((objc_subclassing_restricted))
@interface PlantedUIDelegate : NSObject <WKUIDelegate>
@end
@implementation PlantedUIDelegate
@end

__attribute__((objc_subclassing_restricted))
@interface PlantedNavigationDelegate : NSObject <WKNavigationDelegate>
@end
@implementation PlantedNavigationDelegate
- (void)webView:(WKWebView*)webView
    decidePolicyForNavigationAction:(WKNavigationAction*)navigationAction
                    decisionHandler:(void (^)(BOOL))decisionHandler {  // FAULT: delegate method with a wrong block type
    decisionHandler(YES);
}
@end

__attribute__((objc_subclassing_restricted))
@interface PlantedWindowDelegate : NSObject <NSWindowDelegate>
@end
@implementation PlantedWindowDelegate
@end

__attribute__((objc_subclassing_restricted))
@interface PlantedApplicationDelegate : NSObject <NSApplicationDelegate>
@end
@implementation PlantedApplicationDelegate
- (void)applicationShouldHandleReopen:(NSApplication*)sender hasVisibleWindows:(BOOL)flag {  // FAULT: an optional delegate method with a wrong return type
}
- (BOOL)applicationSupportsSecureRestorableState:(NSApplication*)application {
    return YES;
}
@end

void plantedFaults(NSWindow* window, WKWebView* webView, PlantedUIDelegate* uiDelegate) {
    NSButton* zoom = [window standardWindowButton:NSWindowZoomButton];
    NSButton* close = [window standardWindowButton:0];  // FAULT: an integer where AppKit has an NS_ENUM
    [NSApp setAppleMenu:[NSMenu new]];  // FAULT: a selector Apple's headers no longer have
    window.delegate = [PlantedWindowDelegate new];  // FAULT: released at once through AppKit's weak delegate
    (void)zoom;
    (void)close;
    [window makeKeyAndOrderFrnt:nil];  // FAULT: misspelled selector
    webView.navigationDelegate = uiDelegate;  // FAULT: wrong delegate protocol
    webView.navigationDelegate = [PlantedNavigationDelegate new];  // FAULT: released at once through a weak property
    webView.inspectable = YES;  // FAULT: newer than the deployment target, unguarded
    [NSWorkspace.sharedWorkspace openURL:nil];  // FAULT: nil where AppKit's parameter is nonnull
    const bool command = (NSApp.currentEvent.modifierFlags & NSCommandKeyMask) != 0;  // FAULT: a constant Apple deprecated
    [window.contentView addSubview:[NSView new] positioned:1 relativeTo:nil];  // FAULT: an integer where AppKit has an NS_ENUM (NSWindowOrderingMode)
    (void)command;
    [webView evaluateJavaScript:@"1" completionHandler:^(NSString* result) {}];  // FAULT: completion block of the wrong type
}
