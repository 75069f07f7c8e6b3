#pragma once
// The page's message channel (window.webkit.messageHandlers.NAME): passes
// each message to the core. Objective-C++ only.

#import <WebKit/WebKit.h>

#include "shell/platform/web_view_clients.h"

__attribute__((objc_subclassing_restricted))
@interface LXScriptMessageHandler : NSObject <WKScriptMessageHandler>
- (instancetype)initWithClient:(lexora::platform::SchemeClient*)client;
- (void)detach;
@end
