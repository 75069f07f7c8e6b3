#pragma once
// The notice over the top of the page: one sentence, its buttons and a
// close button. It reports which button was pressed; the core acts.
// Objective-C++ only.

#import <Cocoa/Cocoa.h>

__attribute__((objc_subclassing_restricted))
@interface LXNoticeBar : NSView
// The index of the button pressed, in the order given to show.
@property(nonatomic, copy, nullable) void (^onButton)(NSInteger index);
@property(nonatomic, copy, nullable) void (^onClose)(void);
// Shows the sentence and the buttons in place of those shown; the bar
// never becomes the first responder by itself.
- (void)showText:(nonnull NSString*)text
         address:(nonnull NSString*)address
         buttons:(nonnull NSArray<NSString*>*)titles;
@end
