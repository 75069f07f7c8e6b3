#pragma once
// One custom scheme's handler on a web view's configuration: passes each
// task to the web view, which asks the core. Objective-C++ only.

#import <WebKit/WebKit.h>

#include <string>

#include "shell/cocoa/cocoa_weak_owner.h"

namespace lexora::cocoa {
class CocoaWebView;
}

__attribute__((objc_subclassing_restricted))
@interface LXSchemeHandler : NSObject <WKURLSchemeHandler>
- (instancetype)initWithScheme:(std::string)scheme;
// Set once the web view exists; detached when it goes (tasks then get nothing).
@property(nonatomic) lexora::cocoa::WeakOwner<lexora::cocoa::CocoaWebView> owner;
@end
