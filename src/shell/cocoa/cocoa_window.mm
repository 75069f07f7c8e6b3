#include "shell/cocoa/cocoa_window.h"

#include <cmath>

#include "base/main_thread.h"
#include "base/programming_error.h"
#include "shell/cocoa/cocoa_color.h"
#include "shell/cocoa/cocoa_content_view.h"
#include "shell/cocoa/cocoa_next_turn.h"
#include "shell/cocoa/cocoa_strings.h"
#include "shell/cocoa/cocoa_web_view.h"

// Passes the window's events to the core's delegate.
__attribute__((objc_subclassing_restricted))
@interface LXWindowDelegate : NSObject <NSWindowDelegate>
- (instancetype)initWithDelegate:(lexora::platform::WindowDelegate*)delegate;
- (void)detach;
// Close Window, chosen from the menu or by its key.
- (void)closeChosen;
@end

// A window that can be kept from becoming key (the record's focusable),
// and that takes Close Window from the menu.
__attribute__((objc_subclassing_restricted))
@interface LXWindow : NSWindow
@property(nonatomic) BOOL focusable;
- (void)closeWindowThroughCore:(id)sender;
@end

@implementation LXWindow

- (BOOL)canBecomeKeyWindow {
    return self.focusable && [super canBecomeKeyWindow];
}

// Close Window: the core decides and closes the window itself. Not
// performClose:, which asks the delegate, beeps at its no and does nothing
// in a window without a close button.
- (void)closeWindowThroughCore:(id)sender {
    if ([self.delegate isKindOfClass:LXWindowDelegate.class])
        [static_cast<LXWindowDelegate*>(self.delegate) closeChosen];
}

@end

namespace lexora::cocoa {

namespace {

std::uint32_t pixels(CGFloat value) { return value <= 0 ? 0 : std::uint32_t(std::lround(value)); }

platform::PhysicalSize innerSizeOf(NSWindow* window) {
    NSRect content = [window contentRectForFrameRect:window.frame];
    NSRect backing = [window convertRectToBacking:NSMakeRect(0, 0, content.size.width, content.size.height)];
    return {pixels(backing.size.width), pixels(backing.size.height)};
}

// The frame's top-left corner, from the primary screen's top-left corner.
platform::PhysicalPosition outerPositionOf(NSWindow* window) {
    NSScreen* primary = NSScreen.screens.firstObject;
    const CGFloat primaryHeight = primary ? primary.frame.size.height : 0;
    const CGFloat scale = window.backingScaleFactor;
    NSRect frame = window.frame;
    return {std::int32_t(std::lround(frame.origin.x * scale)),
            std::int32_t(std::lround((primaryHeight - frame.origin.y - frame.size.height) * scale))};
}

NSWindowStyleMask styleMaskOf(const platform::WindowAttributes& attributes) {
    NSWindowStyleMask mask = attributes.titled ? NSWindowStyleMaskTitled : NSWindowStyleMaskBorderless;
    if (attributes.closable)
        mask |= NSWindowStyleMaskClosable;
    if (attributes.miniaturizable)
        mask |= NSWindowStyleMaskMiniaturizable;
    if (attributes.resizable)
        mask |= NSWindowStyleMaskResizable;
    if (attributes.fullSizeContentView)
        mask |= NSWindowStyleMaskFullSizeContentView;
    return mask;
}

NSWindowLevel levelOf(platform::WindowLevel level) {
    switch (level) {
    case platform::WindowLevel::Normal:
        return NSNormalWindowLevel;
    case platform::WindowLevel::AlwaysOnTop:
        return NSFloatingWindowLevel;
    case platform::WindowLevel::AlwaysOnBottom:
        // One below the normal level: behind every ordinary window.
        return NSNormalWindowLevel - 1;
    }
    return NSNormalWindowLevel;
}

}  // namespace

}  // namespace lexora::cocoa

@implementation LXWindowDelegate {
    lexora::platform::WindowDelegate* _delegate;
}

- (instancetype)initWithDelegate:(lexora::platform::WindowDelegate*)delegate {
    self = [super init];
    if (self)
        _delegate = delegate;
    return self;
}

- (void)detach {
    _delegate = nullptr;
}

// The core decides every close; AppKit's own answer is always no.
- (BOOL)windowShouldClose:(NSWindow*)sender {
    return _delegate ? _delegate->windowShouldClose() : NO;
}

- (void)closeChosen {
    // The core may release the window's objects inside.
    if (_delegate)
        _delegate->closeChosen();
}

- (void)windowWillClose:(NSNotification*)notification {
    NSWindow* window = notification.object;
    window.delegate = nil;
    lexora::platform::WindowDelegate* delegate = _delegate;
    _delegate = nullptr;
    // Last: the core may release the window's objects.
    if (delegate)
        delegate->windowWillClose();
}

- (void)windowDidResize:(NSNotification*)notification {
    if (_delegate)
        _delegate->windowDidResize(lexora::cocoa::innerSizeOf(notification.object));
}

- (void)windowDidMove:(NSNotification*)notification {
    if (_delegate)
        _delegate->windowDidMove(lexora::cocoa::outerPositionOf(notification.object));
}

- (void)windowDidBecomeKey:(NSNotification*)notification {
    if (_delegate)
        _delegate->windowDidChangeFocus(true);
}

- (void)windowDidResignKey:(NSNotification*)notification {
    if (_delegate)
        _delegate->windowDidChangeFocus(false);
}

- (void)windowDidChangeBackingProperties:(NSNotification*)notification {
    NSWindow* window = notification.object;
    NSNumber* previous = notification.userInfo[NSBackingPropertyOldScaleFactorKey];
    if (previous && previous.doubleValue == window.backingScaleFactor)
        return;
    if (_delegate)
        _delegate->windowDidChangeScaleFactor(window.backingScaleFactor, lexora::cocoa::innerSizeOf(window));
}

@end

namespace lexora::cocoa {

Result<std::unique_ptr<CocoaWindow>> CocoaWindow::create(const platform::WindowAttributes& attributes,
                                                         platform::WindowDelegate& delegate) {
    if (![NSThread isMainThread])
        return makeError("Windows can only be created on the main thread on macOS");
    std::unique_ptr<CocoaWindow> window(new CocoaWindow());
    NSRect content = NSMakeRect(0, 0, attributes.contentSize.width, attributes.contentSize.height);
    if (attributes.position) {
        // The core's position is the content's top-left corner from the
        // primary screen's top-left corner.
        NSScreen* primary = NSScreen.screens.firstObject;
        const CGFloat primaryHeight = primary ? primary.frame.size.height : 0;
        content.origin = NSMakePoint(attributes.position->x,
                                     primaryHeight - attributes.position->y - attributes.contentSize.height);
    }
    window->window_ = [[LXWindow alloc] initWithContentRect:content
                                                  styleMask:styleMaskOf(attributes)
                                                    backing:NSBackingStoreBuffered
                                                      defer:NO];
    if (!window->window_)
        return makeError("failed to create window");
    window->content_ = [[LXContentView alloc] initWithFrame:NSMakeRect(0, 0, content.size.width, content.size.height)
                                                   delegate:&delegate];
    if (!window->content_)
        return makeError("failed to create window");
    window->windowDelegate_ = [[LXWindowDelegate alloc] initWithDelegate:&delegate];
    window->apply(attributes);
    return window;
}

platform::FrameInsets CocoaWindow::frameInsets(const platform::WindowAttributes& attributes) {
    const NSRect content = NSMakeRect(0, 0, 1000, 1000);
    const NSRect frame = [NSWindow frameRectForContentRect:content styleMask:styleMaskOf(attributes)];
    // AppKit measures from the bottom-left corner.
    return {NSMaxY(frame) - NSMaxY(content), NSMinX(content) - NSMinX(frame), NSMinY(content) - NSMinY(frame),
            NSMaxX(frame) - NSMaxX(content)};
}

void CocoaWindow::apply(const platform::WindowAttributes& attributes) {
    LXWindow* window = window_;
    window.releasedWhenClosed = NO;
    window.acceptsMouseMovedEvents = attributes.acceptsMouseMovedEvents;
    window.title = toNSString(attributes.title);
    window.focusable = attributes.focusable;
    window.contentView = content_;
    [window makeFirstResponder:content_];
    window.delegate = windowDelegate_;
    if (!attributes.position)
        [window center];
    if (attributes.minContentSize)
        window.contentMinSize = NSMakeSize(attributes.minContentSize->width, attributes.minContentSize->height);
    if (attributes.maxContentSize)
        window.contentMaxSize = NSMakeSize(attributes.maxContentSize->width, attributes.maxContentSize->height);
    if (!attributes.zoomButtonEnabled)
        [window standardWindowButton:NSWindowZoomButton].enabled = NO;
    if (attributes.titleBarStyle != platform::TitleBarStyle::Visible)
        window.titlebarAppearsTransparent = YES;
    if (attributes.hiddenTitle)
        window.titleVisibility = NSWindowTitleHidden;
    [content_ setTrafficLightInset:attributes.trafficLightPosition];
    if (attributes.tabbingIdentifier)
        window.tabbingIdentifier = toNSString(*attributes.tabbingIdentifier);
    window.level = levelOf(attributes.level);
    if (attributes.contentProtected)
        window.sharingType = NSWindowSharingNone;
    window.hasShadow = attributes.shadow;
    if (attributes.backgroundColor)
        window.backgroundColor = colorOf(*attributes.backgroundColor);
    if (attributes.theme)
        NSApp.appearance = [NSAppearance
            appearanceNamed:*attributes.theme == platform::Theme::Dark ? NSAppearanceNameDarkAqua : NSAppearanceNameAqua];
    if (attributes.registersFileDrags)
        [window registerForDraggedTypes:@[ NSPasteboardTypeFileURL ]];
    // Windows show no icon on this platform (the Dock's comes from the
    // bundle): iconRgba has nothing to apply to.

    // Last, so that a full-screen window is not first seen at its normal size.
    NSWindowCollectionBehavior behavior = window.collectionBehavior;
    if (attributes.visibleOnAllWorkspaces)
        behavior |= NSWindowCollectionBehaviorCanJoinAllSpaces;
    else
        behavior &= ~NSWindowCollectionBehaviorCanJoinAllSpaces;
    window.collectionBehavior = behavior;
    if (attributes.fullscreen)
        [window toggleFullScreen:nil];
    if (attributes.visible) {
        if (attributes.focus)
            [window makeKeyAndOrderFront:nil];
        else
            [window orderFront:nil];
        if (attributes.maximized)
            [window zoom:nil];
    }
}

CocoaWindow::~CocoaWindow() {
    [windowDelegate_ detach];
    [content_ detach];
    if (window_.delegate) {
        // Dropped without close(): closed here with no one to hear it.
        window_.delegate = nil;
        [window_ close];
    }
    // The core may drop this object inside AppKit's own call on the window
    // (performClose:, windowShouldClose:, close): the window, its delegate
    // and its content view go on the next turn of the run loop.
    releaseOnNextTurn({window_, windowDelegate_, content_});
}

Result<std::unique_ptr<platform::WebView>> CocoaWindow::createWebView(const platform::WebViewConfiguration& configuration,
                                                                      const platform::WebViewClients& clients) {
    LEXORA_ASSERT_MAIN_THREAD();
    LEXORA_ASSERT(!hasWebView_, "a second web view in a window");
    auto webView = LEXORA_TRY(CocoaWebView::create(*this, configuration, clients));
    hasWebView_ = true;
    return std::unique_ptr<platform::WebView>(std::move(webView));
}

void CocoaWindow::close() {
    LEXORA_ASSERT_MAIN_THREAD();
    // The delegate's windowWillClose runs inside and may release this
    // object: the window is held by the local for the call.
    NSWindow* window = window_;
    [window close];
}

NSWindow* CocoaWindow::native() const { return window_; }
bool CocoaWindow::isVisible() const {
    LEXORA_ASSERT_MAIN_THREAD();
    return window_.visible || window_.miniaturized;
}
bool CocoaWindow::isMiniaturized() const {
    LEXORA_ASSERT_MAIN_THREAD();
    return window_.miniaturized;
}
double CocoaWindow::scaleFactor() const {
    LEXORA_ASSERT_MAIN_THREAD();
    return window_.backingScaleFactor;
}
platform::PhysicalSize CocoaWindow::innerSize() const {
    LEXORA_ASSERT_MAIN_THREAD();
    return innerSizeOf(window_);
}
platform::PhysicalPosition CocoaWindow::outerPosition() const {
    LEXORA_ASSERT_MAIN_THREAD();
    return outerPositionOf(window_);
}
std::string CocoaWindow::title() const {
    LEXORA_ASSERT_MAIN_THREAD();
    return toStdString(window_.title);
}

}  // namespace lexora::cocoa
