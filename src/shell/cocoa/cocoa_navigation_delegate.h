#pragma once
// WKNavigationDelegate: navigation and response policies and page-load
// reports, answered by the core. Objective-C++ only.

#import <WebKit/WebKit.h>

#include "shell/platform/web_view_clients.h"

namespace lexora::cocoa {

// What the core reads of a navigation action. A user gesture is what the
// public interface shows of one: an activated link.
platform::NavigationAction navigationActionOf(WKNavigationAction* action);

}  // namespace lexora::cocoa

__attribute__((objc_subclassing_restricted))
@interface LXNavigationDelegate : NSObject <WKNavigationDelegate>
- (instancetype)initWithClient:(lexora::platform::NavigationClient*)client;
- (void)detach;
// Called with a main-frame navigation's URL once it is allowed, before the
// engine goes on with it.
@property(nonatomic, copy) void (^willLoadMainFrame)(NSURL* url);
// Called when a main-frame load committed or failed.
@property(nonatomic, copy) void (^didEndMainFrameLoad)(void);
// Set when the application ended the content process itself.
@property(nonatomic) BOOL terminatingContentProcess;
@end
