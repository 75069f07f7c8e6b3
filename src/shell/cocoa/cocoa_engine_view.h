#pragma once
// The WKWebView subclass: presses and what they hit, drags over it, the back
// and forward mouse buttons, first-mouse clicks and the entries of its
// context menu go to the core before the engine. Objective-C++ only.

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
// The core's press script (WebViewConfiguration::pressTargetScript), run at
// each press in a content world of the application's own.
@property(nonatomic, copy) NSString* pressTargetScript;
// Once after the user chose the context menu's Open Link or Open Link in
// Browser (within a few seconds), the origin of the new-window request that
// follows (OpenLinkEntry, OpenLinkInBrowserEntry); Page otherwise.
- (lexora::platform::NavigationOrigin)takeOpenLinkChoice;
@end
