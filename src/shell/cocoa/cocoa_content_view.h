#pragma once
// The window's content view: it holds the web view (and its find bar),
// follows the window's size, offers keys nobody handled to the core,
// takes the menu's page commands (performPageCommand:) for the web
// view, reports appearance changes and keeps the window buttons at their
// inset. Objective-C++ only.

#import <Cocoa/Cocoa.h>

#include <optional>

#include "shell/platform/web_view_clients.h"
#include "shell/platform/window.h"

__attribute__((objc_subclassing_restricted))
@interface LXContentView : NSView
- (instancetype)initWithFrame:(NSRect)frame delegate:(lexora::platform::WindowDelegate*)delegate;
- (void)setTrafficLightInset:(std::optional<lexora::platform::LogicalPosition>)inset;
// The clients of the web view: its UI client hears the page commands, its
// input client the keys nobody handled; nullptr when it goes.
- (void)setPageClient:(lexora::platform::UiClient*)ui input:(lexora::platform::InputClient*)input;
- (void)detach;
@end

namespace lexora::cocoa {

platform::Theme themeOf(NSAppearance* appearance);

// A bar of that height across the top of the content view (the find bar,
// the notice).
NSRect topBarFrame(NSView* container, CGFloat height);

}  // namespace lexora::cocoa
