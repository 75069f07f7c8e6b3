#pragma once
// The page's message channel (window.webkit.messageHandlers.NAME): passes
// each message to the core. Objective-C++ only.

#import <WebKit/WebKit.h>

#include "shell/cocoa/cocoa_weak_owner.h"
#include "shell/platform/web_view_clients.h"

__attribute__((objc_subclassing_restricted))
@interface LXScriptMessageHandler : NSObject <WKScriptMessageHandler>
@property(nonatomic) lexora::cocoa::WeakOwner<lexora::platform::SchemeClient> client;
@end
