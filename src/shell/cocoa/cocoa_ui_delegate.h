#pragma once
// WKUIDelegate: new windows, camera and microphone, the file chooser and
// JavaScript panels, answered by the core. Objective-C++ only.

#import <WebKit/WebKit.h>

#include "shell/platform/web_view_clients.h"

__attribute__((objc_subclassing_restricted))
@interface LXUIDelegate : NSObject <WKUIDelegate>
- (instancetype)initWithNavigation:(lexora::platform::NavigationClient*)navigation
                                ui:(lexora::platform::UiClient*)ui;
- (void)detach;
// The open panel a page asked for, if one runs, ends as the user's Cancel
// ends it: the page's request is answered at once, with no file, and the
// panel's own end answers nothing more.
- (void)cancelOpenPanel;
@end
