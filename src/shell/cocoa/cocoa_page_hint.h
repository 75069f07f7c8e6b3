#pragma once
// The hint over the page (the keys that leave full screen, the zoom level):
// one line on a dark plate, centred near the top of the content view. Clicks
// go through it to the page, and it never takes the focus; VoiceOver
// announces it. Objective-C++ only.

#import <Cocoa/Cocoa.h>

__attribute__((objc_subclassing_restricted))
@interface LXPageHint : NSView
// Shows the text in place of the one shown, on a plate of a fixed size
// centred at the top of its superview.
- (void)showText:(nonnull NSString*)text;
@end
