#include "shell/cocoa/cocoa_page_hint.h"

namespace {

constexpr CGFloat HintWidth = 420;
constexpr CGFloat HintHeight = 34;
constexpr CGFloat HintTop = 12;

}  // namespace

@implementation LXPageHint {
    NSTextField* _text;
}

- (instancetype)initWithFrame:(NSRect)frame {
    self = [super initWithFrame:frame];
    if (!self)
        return nil;
    _text = [NSTextField labelWithString:@""];
    _text.textColor = NSColor.whiteColor;
    _text.frame = NSMakeRect(12, 8, HintWidth - 24, HintHeight - 16);
    _text.autoresizingMask = NSViewWidthSizable;
    [self addSubview:_text];
    self.autoresizingMask = NSViewMinXMargin | NSViewMaxXMargin | NSViewMinYMargin;
    self.hidden = YES;
    return self;
}

// The whole plate, not the dirty rectangle (from macOS 14 a view does not
// clip to its bounds by default).
- (void)drawRect:(NSRect)dirtyRect {
    [[NSColor colorWithWhite:0 alpha:0.8] setFill];
    NSRectFill(self.bounds);
}

// Clicks reach the page under it.
- (NSView*)hitTest:(NSPoint)point {
    return nil;
}

- (void)showText:(NSString*)text {
    _text.stringValue = text;
    if (NSView* container = self.superview) {
        const NSRect bounds = container.bounds;
        const CGFloat top = container.isFlipped ? HintTop : bounds.size.height - HintTop - HintHeight;
        self.frame = NSMakeRect((bounds.size.width - HintWidth) / 2, top, HintWidth, HintHeight);
    }
    self.hidden = NO;
    NSAccessibilityPostNotificationWithUserInfo(
        NSApp, NSAccessibilityAnnouncementRequestedNotification,
        @{NSAccessibilityAnnouncementKey : text, NSAccessibilityPriorityKey : @(NSAccessibilityPriorityMedium)});
}

@end
