#pragma once
// The find bar over the top of the page: a search field, the match text and
// a Done button. It reports what the user does (typing, Enter and
// Shift+Enter, Esc or Done); the web view does the searching. Objective-C++
// only.

#import <Cocoa/Cocoa.h>

__attribute__((objc_subclassing_restricted))
@interface LXFindBar : NSView
// Text typed (again NO), or Enter or Shift+Enter pressed (again YES,
// backwards for Shift+Enter).
@property(nonatomic, copy, nullable) void (^onSearch)(NSString* _Nonnull text, BOOL backwards, BOOL again);
// Esc or the close button.
@property(nonatomic, copy, nullable) void (^onClose)(void);
@property(nonatomic, readonly, nonnull) NSString* text;
- (void)setMatchText:(nonnull NSString*)text;
- (void)focusAndSelect;
@end
