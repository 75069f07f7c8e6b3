#pragma once
// WKNavigationDelegate: navigation and response policies and page-load
// reports, answered by the core. Objective-C++ only.

#import <WebKit/WebKit.h>

#include "shell/platform/web_view.h"

__attribute__((objc_subclassing_restricted))
@interface LXNavigationDelegate : NSObject <WKNavigationDelegate>
- (instancetype)initWithDelegate:(lexora::platform::WebViewDelegate*)delegate;
- (void)detach;
@end
