#pragma once
// One custom scheme's handler on a web view's configuration: passes each
// task to the web view, which asks the core. Objective-C++ only.

#import <WebKit/WebKit.h>

#include <string>

namespace lexora::cocoa {
class CocoaWebView;
}

__attribute__((objc_subclassing_restricted))
@interface LXSchemeHandler : NSObject <WKURLSchemeHandler>
- (instancetype)initWithScheme:(std::string)scheme;
// Set once the web view exists; cleared when it goes (tasks then get nothing).
- (void)attach:(lexora::cocoa::CocoaWebView*)owner;
- (void)detach;
@end
