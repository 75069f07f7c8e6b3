#pragma once
// The notice over the bottom edge of the page: one sentence with the address
// it is about, its buttons and a close button, in that order on screen and
// for Tab. It reports which
// button was pressed, and the keyboard focus and the pointer going in and
// out of it; the core acts. VoiceOver announces it as it appears.
// Objective-C++ only.

#import <Cocoa/Cocoa.h>

__attribute__((objc_subclassing_restricted))
@interface LXNoticeBar : NSView
// The index of the button pressed, in the order given to show.
@property(nonatomic, copy, nullable) void (^onButton)(NSInteger index);
@property(nonatomic, copy, nullable) void (^onClose)(void);
// YES when the keyboard focus came to one of its buttons, NO when it left them.
@property(nonatomic, copy, nullable) void (^onFocus)(BOOL inside);
// YES when the pointer came over the bar, NO when it left it.
@property(nonatomic, copy, nullable) void (^onPointer)(BOOL inside);
// Where Tab goes after the bar's last button: the page.
@property(nonatomic, weak, nullable) NSView* pageView;
// Shows the sentence (with the address, when there is one, on a line under
// it) and the buttons in place of those shown, and asks VoiceOver to
// announce it; the bar never becomes the first responder by itself.
- (void)showText:(nonnull NSString*)text
         address:(nonnull NSString*)address
         buttons:(nonnull NSArray<NSString*>*)titles;
// Makes its first button the window's first responder.
- (void)focusFirstButton;
@end
