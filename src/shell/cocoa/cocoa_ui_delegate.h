#pragma once
// WKUIDelegate: new windows, camera and microphone, the file chooser and
// JavaScript panels, answered by the core. Objective-C++ only.

#import <WebKit/WebKit.h>

#include "shell/platform/web_view.h"

__attribute__((objc_subclassing_restricted))
@interface LXUIDelegate : NSObject <WKUIDelegate>
- (instancetype)initWithDelegate:(lexora::platform::WebViewDelegate*)delegate;
- (void)detach;
@end
