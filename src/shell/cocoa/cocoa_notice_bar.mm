#include "shell/cocoa/cocoa_notice_bar.h"

// A button of the notice: it takes the focus from F6 also without full
// keyboard access, and tells the bar when it gets or loses it.
__attribute__((objc_subclassing_restricted))
@interface LXNoticeButton : NSButton
@property(nonatomic, copy, nullable) void (^onFocus)(BOOL focused);
@end

@implementation LXNoticeButton

- (BOOL)acceptsFirstResponder {
    return YES;
}

- (BOOL)becomeFirstResponder {
    const BOOL became = [super becomeFirstResponder];
    if (became && self.onFocus)
        self.onFocus(YES);
    return became;
}

- (BOOL)resignFirstResponder {
    const BOOL resigned = [super resignFirstResponder];
    if (resigned && self.onFocus)
        self.onFocus(NO);
    return resigned;
}

@end

@implementation LXNoticeBar {
    NSTextField* _text;
    NSMutableArray<LXNoticeButton*>* _buttons;
    LXNoticeButton* _close;
}

- (instancetype)initWithFrame:(NSRect)frame {
    self = [super initWithFrame:frame];
    if (!self)
        return nil;
    const CGFloat height = frame.size.height;
    _text = [[NSTextField alloc] initWithFrame:NSMakeRect(12, 4, 420, height - 8)];
    _text.editable = NO;
    _text.bordered = NO;
    _text.drawsBackground = NO;
    [self addSubview:_text];
    _buttons = [NSMutableArray array];
    _close = [self buttonWithFrame:NSMakeRect(frame.size.width - 36, 3, 28, height - 6)];
    _close.title = @"\u2715";
    _close.action = @selector(close:);
    _close.autoresizingMask = NSViewMinXMargin;
    [_close setAccessibilityLabel:@"Close notice"];
    [self addSubview:_close];
    // Follows the bar's bounds; entered and exited while the window is key.
    [self addTrackingArea:[[NSTrackingArea alloc]
                              initWithRect:NSZeroRect
                                   options:NSTrackingMouseEnteredAndExited | NSTrackingActiveInKeyWindow |
                                           NSTrackingInVisibleRect
                                     owner:self
                                  userInfo:nil]];
    return self;
}

- (LXNoticeButton*)buttonWithFrame:(NSRect)frame {
    LXNoticeButton* button = [[LXNoticeButton alloc] initWithFrame:frame];
    button.bezelStyle = NSBezelStyleRounded;
    button.target = self;
    // From one of its buttons to the next, the focus leaves the bar and
    // comes back; the core keeps its last word.
    __weak LXNoticeBar* bar = self;
    button.onFocus = ^(BOOL focused) {
      LXNoticeBar* strongBar = bar;
      if (strongBar && strongBar.onFocus)
          strongBar.onFocus(focused);
    };
    return button;
}

// The whole bar, not the dirty rectangle: from macOS 14 a view does not
// clip to its bounds by default, and the rectangle may reach past them.
- (void)drawRect:(NSRect)dirtyRect {
    [NSColor.controlBackgroundColor setFill];
    NSRectFill(self.bounds);
}

- (void)showText:(NSString*)text address:(NSString*)address buttons:(NSArray<NSString*>*)titles {
    for (NSButton* button in _buttons)
        [button removeFromSuperview];
    [_buttons removeAllObjects];
    // The address on a line of its own under the sentence.
    _text.stringValue = address.length == 0 ? text : [NSString stringWithFormat:@"%@\n%@", text, address];
    const CGFloat height = self.frame.size.height;
    CGFloat x = 440;
    for (NSUInteger index = 0; index < titles.count; ++index) {
        LXNoticeButton* button = [self buttonWithFrame:NSMakeRect(x, 3, 140, height - 6)];
        button.title = titles[index];
        button.tag = static_cast<NSInteger>(index);
        button.action = @selector(press:);
        [self addSubview:button];
        [_buttons addObject:button];
        x += 148;
    }
    // Tab takes the buttons in the order shown, the close button last, then
    // the page.
    NSView* previous = nil;
    for (NSButton* button in [_buttons arrayByAddingObject:_close]) {
        previous.nextKeyView = button;
        previous = button;
    }
    _close.nextKeyView = self.pageView;
    self.hidden = NO;
    NSAccessibilityPostNotificationWithUserInfo(
        NSApp, NSAccessibilityAnnouncementRequestedNotification,
        @{NSAccessibilityAnnouncementKey : _text.stringValue,
          NSAccessibilityPriorityKey : @(NSAccessibilityPriorityHigh)});
}

- (void)focusFirstButton {
    NSButton* first = _buttons.count > 0 ? _buttons.firstObject : _close;
    if (!self.hidden)
        [self.window makeFirstResponder:first];
}

- (void)press:(NSButton*)sender {
    if (self.onButton)
        self.onButton(sender.tag);
}

- (void)close:(id)sender {
    if (self.onClose)
        self.onClose();
}

- (void)mouseEntered:(NSEvent*)event {
    if (self.onPointer)
        self.onPointer(YES);
}

- (void)mouseExited:(NSEvent*)event {
    if (self.onPointer)
        self.onPointer(NO);
}

@end
