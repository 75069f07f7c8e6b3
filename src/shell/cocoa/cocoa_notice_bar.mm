#include "shell/cocoa/cocoa_notice_bar.h"

@implementation LXNoticeBar {
    NSTextField* _text;
    NSMutableArray<NSButton*>* _buttons;
    NSButton* _close;
}

- (instancetype)initWithFrame:(NSRect)frame {
    self = [super initWithFrame:frame];
    if (!self)
        return nil;
    self.autoresizingMask = NSViewWidthSizable | NSViewMinYMargin;
    const CGFloat height = frame.size.height;
    _text = [[NSTextField alloc] initWithFrame:NSMakeRect(12, 6, 420, height - 12)];
    _text.editable = NO;
    _text.bordered = NO;
    _text.drawsBackground = NO;
    [self addSubview:_text];
    _buttons = [NSMutableArray array];
    _close = [[NSButton alloc] initWithFrame:NSMakeRect(frame.size.width - 36, 4, 28, height - 8)];
    _close.title = @"\u2715";
    _close.bezelStyle = NSBezelStyleRounded;
    _close.target = self;
    _close.action = @selector(close:);
    _close.autoresizingMask = NSViewMinXMargin;
    [_close setAccessibilityLabel:@"Close notice"];
    [self addSubview:_close];
    return self;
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
        NSButton* button = [[NSButton alloc] initWithFrame:NSMakeRect(x, 4, 140, height - 8)];
        button.title = titles[index];
        button.bezelStyle = NSBezelStyleRounded;
        button.tag = static_cast<NSInteger>(index);
        button.target = self;
        button.action = @selector(press:);
        [self addSubview:button];
        [_buttons addObject:button];
        x += 148;
    }
    self.hidden = NO;
}

- (void)press:(NSButton*)sender {
    if (self.onButton)
        self.onButton(sender.tag);
}

- (void)close:(id)sender {
    if (self.onClose)
        self.onClose();
}

@end
