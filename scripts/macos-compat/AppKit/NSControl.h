// Used only by scripts/macos-typecheck, through AppKit.h: controls, buttons
// (with the bezel names Apple deprecated in macOS 10.14), text fields, the
// search field, their delegates and the text views behind them, from
// Apple's documentation of NSControl, NSButton, NSTextField, NSSearchField
// and their delegate protocols.
#pragma once

NS_ASSUME_NONNULL_BEGIN

@interface NSControl : NSView
- (instancetype)initWithFrame:(NSRect)frameRect NS_DESIGNATED_INITIALIZER;
- (nullable instancetype)initWithCoder:(NSCoder*)coder NS_DESIGNATED_INITIALIZER;
@property(nullable, weak) id target;
@property(nullable) SEL action;
@property NSInteger tag;
@property(getter=isEnabled) BOOL enabled;
@property(copy) NSString* stringValue;
@property(copy) NSAttributedString* attributedStringValue;
- (BOOL)sendAction:(nullable SEL)action to:(nullable id)target;
@end

@interface NSText : NSView
@property(copy) NSString* string;
@end

@interface NSTextView : NSText
@end

@protocol NSControlTextEditingDelegate <NSObject>
@optional
- (void)controlTextDidBeginEditing:(NSNotification*)obj;
- (void)controlTextDidEndEditing:(NSNotification*)obj;
- (void)controlTextDidChange:(NSNotification*)obj;
- (BOOL)control:(NSControl*)control textShouldBeginEditing:(NSText*)fieldEditor;
- (BOOL)control:(NSControl*)control textShouldEndEditing:(NSText*)fieldEditor;
- (BOOL)control:(NSControl*)control textView:(NSTextView*)textView doCommandBySelector:(SEL)commandSelector;
@end

@protocol NSTextFieldDelegate <NSControlTextEditingDelegate>
@end

@interface NSTextField : NSControl
+ (instancetype)labelWithString:(NSString*)stringValue API_AVAILABLE(macos(10.12));
@property(getter=isEditable) BOOL editable;
@property(getter=isSelectable) BOOL selectable;
@property(getter=isBordered) BOOL bordered;
@property BOOL drawsBackground;
@property(nullable, copy) NSColor* backgroundColor;
@property(nullable, copy) NSColor* textColor;
@property(nullable, copy) NSString* placeholderString API_AVAILABLE(macos(10.10));
@property(nullable, weak) id<NSTextFieldDelegate> delegate;
- (void)selectText:(nullable id)sender;
@end

@class NSSearchField;
@protocol NSSearchFieldDelegate <NSTextFieldDelegate>
@optional
- (void)searchFieldDidStartSearching:(NSSearchField*)sender API_AVAILABLE(macos(10.11));
- (void)searchFieldDidEndSearching:(NSSearchField*)sender API_AVAILABLE(macos(10.11));
@end

@interface NSSearchField : NSTextField
@property(nullable, weak) id<NSSearchFieldDelegate> delegate API_AVAILABLE(macos(10.11));
@property BOOL sendsSearchStringImmediately;
@property BOOL sendsWholeSearchString;
@end

typedef NS_ENUM(NSUInteger, NSBezelStyle) {
    NSBezelStyleAutomatic API_AVAILABLE(macos(14.0)) = 0,
    NSBezelStylePush API_AVAILABLE(macos(14.0)) = 1,
    NSBezelStyleRounded API_DEPRECATED_WITH_REPLACEMENT("NSBezelStylePush", macos(10.0, API_TO_BE_DEPRECATED)) = 1,
    NSBezelStyleRegularSquare = 2,
    NSBezelStyleThickSquare = 3,
    NSBezelStyleThickerSquare = 4,
    NSBezelStyleDisclosure = 5,
    NSBezelStyleShadowlessSquare = 6,
    NSBezelStyleCircular = 7,
    NSBezelStyleTexturedSquare = 8,
    NSBezelStyleHelpButton = 9,
    NSBezelStyleSmallSquare = 10,
    NSBezelStyleTexturedRounded = 11,
    NSBezelStyleRoundRect = 12,
    NSBezelStyleRecessed = 13,
    NSBezelStyleRoundedDisclosure = 14,
    NSBezelStyleInline API_AVAILABLE(macos(10.7)) = 15,
};
static const NSBezelStyle NSRoundedBezelStyle API_DEPRECATED_WITH_REPLACEMENT("NSBezelStyleRounded", macos(10.0, 10.14)) =
    NSBezelStyleRounded;

@interface NSButton : NSControl
+ (instancetype)buttonWithTitle:(NSString*)title target:(nullable id)target action:(nullable SEL)action
    API_AVAILABLE(macos(10.12));
@property(copy) NSString* title;
@property NSBezelStyle bezelStyle;
@property(copy) NSString* keyEquivalent;
@property NSEventModifierFlags keyEquivalentModifierMask;
@end

NS_ASSUME_NONNULL_END
