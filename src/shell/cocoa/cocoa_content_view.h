#pragma once
// The window's content view: it holds the web view, follows the window's
// size, offers keys nobody handled to the menu bar, reports appearance
// changes and keeps the window buttons at their inset. Objective-C++ only.

#import <Cocoa/Cocoa.h>

#include <optional>

#include "shell/platform/window.h"

__attribute__((objc_subclassing_restricted))
@interface LXContentView : NSView
- (instancetype)initWithFrame:(NSRect)frame delegate:(lexora::platform::WindowDelegate*)delegate;
- (void)setTrafficLightInset:(std::optional<lexora::platform::LogicalPosition>)inset;
- (void)detach;
@end

namespace lexora::cocoa {

platform::Theme themeOf(NSAppearance* appearance);

}  // namespace lexora::cocoa
