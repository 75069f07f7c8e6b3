#pragma once
// The WKWebView subclass: drags over it, the back and forward mouse buttons,
// first-mouse clicks and the entries of its context menu go to the core
// before the engine. Objective-C++ only.

#import <WebKit/WebKit.h>

#include "shell/platform/web_view_clients.h"

__attribute__((objc_subclassing_restricted))
@interface LXEngineView : WKWebView
- (instancetype)initWithFrame:(NSRect)frame
                configuration:(WKWebViewConfiguration*)configuration
                        input:(lexora::platform::InputClient*)input
                           ui:(lexora::platform::UiClient*)ui
          dragsTakenByApplication:(BOOL)dragsTaken;
- (void)detach;
// True once after the user chose the context menu's Open Link (within a few
// seconds): the new-window request that follows is the user's choice.
- (BOOL)takeOpenLinkChoice;
@end
