#include "shell/cocoa/cocoa_content_view.h"

#include "shell/cocoa/cocoa_key_press.h"
#include "shell/cocoa/cocoa_menu_bar.h"

namespace lexora::cocoa {

platform::Theme themeOf(NSAppearance* appearance) {
    NSAppearanceName match = [appearance bestMatchFromAppearancesWithNames:@[
        NSAppearanceNameAqua, NSAppearanceNameDarkAqua
    ]];
    return [match isEqualToString:NSAppearanceNameDarkAqua] ? platform::Theme::Dark : platform::Theme::Light;
}

NSRect topBarFrame(NSView* container, CGFloat height) {
    const NSRect bounds = container.bounds;
    const CGFloat top = container.isFlipped ? 0 : bounds.size.height - height;
    return NSMakeRect(0, top, bounds.size.width, height);
}

}  // namespace lexora::cocoa

@implementation LXContentView {
    lexora::platform::WindowDelegate* _delegate;
    lexora::platform::UiClient* _pageClient;
    lexora::platform::InputClient* _input;
    std::optional<lexora::platform::LogicalPosition> _trafficLightInset;
    std::optional<lexora::platform::Theme> _theme;
}

- (instancetype)initWithFrame:(NSRect)frame delegate:(lexora::platform::WindowDelegate*)delegate {
    self = [super initWithFrame:frame];
    if (self) {
        _delegate = delegate;
        self.autoresizingMask = NSViewWidthSizable | NSViewHeightSizable;
    }
    return self;
}

- (void)detach {
    _delegate = nullptr;
    _pageClient = nullptr;
    _input = nullptr;
}

- (void)setPageClient:(lexora::platform::UiClient*)ui input:(lexora::platform::InputClient*)input {
    _pageClient = ui;
    _input = input;
}

// The menu's page commands, reached along the responder chain from the web
// view or the find bar; the item's tag is its menu action.
- (void)performPageCommand:(NSMenuItem*)sender {
    const auto command = lexora::platform::pageCommandFor(static_cast<lexora::platform::MenuAction>(sender.tag));
    if (command && _pageClient)
        _pageClient->performPageCommand(*command);
}

- (void)setTrafficLightInset:(std::optional<lexora::platform::LogicalPosition>)inset {
    _trafficLightInset = inset;
    self.needsLayout = YES;
}

// A key the page and the engine left unhandled: the core carries out the
// menu choice it was matched to.
- (void)keyDown:(NSEvent*)event {
    // Last when it is taken: Quit and Close Window may end this object.
    if (_input && lexora::cocoa::carryOut(_input->keyLeftUnhandled(lexora::cocoa::keyPressOf(event),
                                                                   lexora::cocoa::windowModeOf(self.window))))
        return;
    [super keyDown:event];
}

- (void)viewDidChangeEffectiveAppearance {
    [super viewDidChangeEffectiveAppearance];
    lexora::platform::Theme theme = lexora::cocoa::themeOf(self.effectiveAppearance);
    if (_theme && *_theme == theme)
        return;
    const bool first = !_theme;
    _theme = theme;
    if (!first && _delegate)
        _delegate->windowDidChangeTheme(theme);
}

- (void)viewDidMoveToWindow {
    [super viewDidMoveToWindow];
    _theme = lexora::cocoa::themeOf(self.effectiveAppearance);
}

// The close, minimise and zoom buttons, moved to the inset from the title
// bar's top-left corner, spaced as AppKit spaces them.
- (void)layout {
    [super layout];
    if (!_trafficLightInset || !self.window)
        return;
    NSButton* close = [self.window standardWindowButton:NSWindowCloseButton];
    NSButton* miniaturize = [self.window standardWindowButton:NSWindowMiniaturizeButton];
    NSButton* zoom = [self.window standardWindowButton:NSWindowZoomButton];
    if (!close || !miniaturize || !zoom)
        return;
    NSView* titleBar = close.superview;
    const CGFloat spacing = miniaturize.frame.origin.x - close.frame.origin.x;
    const CGFloat top = titleBar.frame.size.height - _trafficLightInset->y - close.frame.size.height;
    CGFloat x = _trafficLightInset->x;
    for (NSButton* button in @[ close, miniaturize, zoom ]) {
        [button setFrameOrigin:NSMakePoint(x, top)];
        x += spacing;
    }
}

@end
