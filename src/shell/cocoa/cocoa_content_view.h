#pragma once
// The window's content view: it holds the web view (and its find bar),
// follows the window's size, offers keys nobody handled to the core,
// takes the menu's page commands (performPageCommand:) for the web
// view, reports appearance changes and keeps the window buttons at their
// inset. Objective-C++ only.

#import <Cocoa/Cocoa.h>

#include <optional>

#include "shell/cocoa/cocoa_weak_owner.h"
#include "shell/platform/web_view_clients.h"
#include "shell/platform/window.h"

__attribute__((objc_subclassing_restricted))
@interface LXContentView : NSView
// The window's delegate hears the appearance changes.
@property(nonatomic) lexora::cocoa::WeakOwner<lexora::platform::WindowDelegate> delegate;
// The clients of the web view: its UI client hears the page commands, its
// input client the keys nobody handled.
@property(nonatomic) lexora::cocoa::WeakOwner<lexora::platform::UiClient> pageClient;
@property(nonatomic) lexora::cocoa::WeakOwner<lexora::platform::InputClient> input;
- (void)setTrafficLightInset:(std::optional<lexora::platform::LogicalPosition>)inset;
// The window entered or left full screen: the web view's UI client hears of it.
- (void)windowModeDidChange:(lexora::platform::WindowMode)mode;
@end

namespace lexora::cocoa {

platform::Theme themeOf(NSAppearance* appearance);

// A bar of that height across the top of the content view (the find bar).
NSRect topBarFrame(NSView* container, CGFloat height);
// A bar of that height across the bottom of the content view (the notice).
NSRect bottomBarFrame(NSView* container, CGFloat height);

}  // namespace lexora::cocoa
