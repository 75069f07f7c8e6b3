#include "shell/cocoa/cocoa_find_bar.h"

@interface LXFindBar () <NSSearchFieldDelegate>
@end

@implementation LXFindBar {
    NSSearchField* _field;
    NSTextField* _matches;
}

- (instancetype)initWithFrame:(NSRect)frame {
    self = [super initWithFrame:frame];
    if (!self)
        return nil;
    self.autoresizingMask = NSViewWidthSizable | NSViewMinYMargin;
    const CGFloat height = frame.size.height;
    _field = [[NSSearchField alloc] initWithFrame:NSMakeRect(8, 4, 240, height - 8)];
    _field.delegate = self;
    _field.target = self;
    _field.action = @selector(searchChanged:);
    [self addSubview:_field];
    _matches = [[NSTextField alloc] initWithFrame:NSMakeRect(256, 6, 200, height - 12)];
    _matches.editable = NO;
    _matches.bordered = NO;
    _matches.drawsBackground = NO;
    [self addSubview:_matches];
    NSButton* close = [[NSButton alloc] initWithFrame:NSMakeRect(frame.size.width - 72, 4, 64, height - 8)];
    close.title = @"Done";
    [close setAccessibilityLabel:@"Close find bar"];
    close.bezelStyle = NSBezelStyleRounded;
    close.target = self;
    close.action = @selector(close:);
    close.autoresizingMask = NSViewMinXMargin;
    [self addSubview:close];
    return self;
}

// The whole bar, not the dirty rectangle: from macOS 14 a view does not
// clip to its bounds by default, and the rectangle may reach past them.
- (void)drawRect:(NSRect)dirtyRect {
    [NSColor.windowBackgroundColor setFill];
    NSRectFill(self.bounds);
}

- (NSString*)text {
    return _field.stringValue;
}

- (void)setMatchText:(NSString*)text {
    _matches.stringValue = text;
}

- (void)focusAndSelect {
    [self.window makeFirstResponder:_field];
    [_field selectText:nil];
}

- (void)searchChanged:(id)sender {
    if (self.onSearch)
        self.onSearch(_field.stringValue, NO, NO);
}

- (void)close:(id)sender {
    if (self.onClose)
        self.onClose();
}

// Return finds the next match and Shift-Return the previous one; Tab and
// Shift-Tab move the focus, as in every other field.
- (BOOL)control:(NSControl*)control textView:(NSTextView*)textView doCommandBySelector:(SEL)command {
    if (command == @selector(insertNewline:)) {
        const BOOL backwards = (NSApp.currentEvent.modifierFlags & NSEventModifierFlagShift) != 0;
        if (self.onSearch)
            self.onSearch(_field.stringValue, backwards, YES);
        return YES;
    }
    if (command == @selector(cancelOperation:)) {
        [self close:nil];
        return YES;
    }
    return NO;
}

@end
