// Used only by scripts/macos-typecheck, through appkit_additions.h. Makes
// the AppKit calls the backend makes as strict as Apple's SDK where
// GNUstep's headers are looser, each declaration written from Apple's
// documentation:
// - enumerations Apple declares with NS_ENUM are distinct types, so that a
//   plain integer where one is wanted is an error (GNUstep: NSUInteger):
//   NSWindowButton, NSBackingStoreType, NSApplicationActivationPolicy,
//   NSEventType, with the methods of the backend's calls that take them;
// - the delegates Apple declares weak are weak properties with their
//   protocol, so that a delegate created and assigned in one expression is
//   reported as released at once (GNUstep: a plain id setter);
// - a selector Apple's public headers no longer have is not declared;
// - a function Apple exports is a function (GNUstep's NSBeep is inline
//   and calls into its own drawing context, which no Mac has).
// GNUstep's own declarations of these names are renamed out of the way
// while its headers are read (LX_STRICT_BEGIN / LX_STRICT_END around the
// #import of Cocoa.h), then declared here as Apple declares them.
#ifndef LX_STRICT_DECLARATIONS

// The renames, in force while GNUstep's headers are read.
#define setAppleMenu lx_gnustep_setAppleMenu  // not in Apple's public headers since Mac OS X 10.4
#define delegate lx_gnustep_delegate
#define setDelegate lx_gnustep_setDelegate
#define standardWindowButton lx_gnustep_standardWindowButton
#define initWithContentRect lx_gnustep_initWithContentRect
#define NSWindowButton lx_gnustep_NSWindowButton
#define NSWindowCloseButton lx_gnustep_NSWindowCloseButton
#define NSWindowMiniaturizeButton lx_gnustep_NSWindowMiniaturizeButton
#define NSWindowZoomButton lx_gnustep_NSWindowZoomButton
#define NSWindowToolbarButton lx_gnustep_NSWindowToolbarButton
#define NSWindowDocumentIconButton lx_gnustep_NSWindowDocumentIconButton
#define NSBackingStoreType lx_gnustep_NSBackingStoreType
#define NSBackingStoreRetained lx_gnustep_NSBackingStoreRetained
#define NSBackingStoreNonretained lx_gnustep_NSBackingStoreNonretained
#define NSBackingStoreBuffered lx_gnustep_NSBackingStoreBuffered
#define NSApplicationActivationPolicy lx_gnustep_NSApplicationActivationPolicy
#define NSApplicationActivationPolicyRegular lx_gnustep_NSApplicationActivationPolicyRegular
#define NSApplicationActivationPolicyAccessory lx_gnustep_NSApplicationActivationPolicyAccessory
#define NSApplicationActivationPolicyProhibited lx_gnustep_NSApplicationActivationPolicyProhibited
#define activationPolicy lx_gnustep_activationPolicy
#define NSBeep lx_gnustep_NSBeep
#define NSEventType lx_gnustep_NSEventType
#define otherEventWithType lx_gnustep_otherEventWithType

#define LX_STRICT_DECLARATIONS
#else

#undef setAppleMenu
#undef delegate
#undef setDelegate
#undef standardWindowButton
#undef initWithContentRect
#undef NSWindowButton
#undef NSWindowCloseButton
#undef NSWindowMiniaturizeButton
#undef NSWindowZoomButton
#undef NSWindowToolbarButton
#undef NSWindowDocumentIconButton
#undef NSBackingStoreType
#undef NSBackingStoreRetained
#undef NSBackingStoreNonretained
#undef NSBackingStoreBuffered
#undef NSApplicationActivationPolicy
#undef NSApplicationActivationPolicyRegular
#undef NSApplicationActivationPolicyAccessory
#undef NSApplicationActivationPolicyProhibited
#undef activationPolicy
#undef NSBeep
#undef NSEventType
#undef otherEventWithType

NS_ASSUME_NONNULL_BEGIN

// NSEvent.EventType, with the values Apple gives them.
typedef NS_ENUM(NSUInteger, NSEventType) {
    NSEventTypeLeftMouseDown = 1,
    NSEventTypeLeftMouseUp = 2,
    NSEventTypeRightMouseDown = 3,
    NSEventTypeRightMouseUp = 4,
    NSEventTypeMouseMoved = 5,
    NSEventTypeLeftMouseDragged = 6,
    NSEventTypeRightMouseDragged = 7,
    NSEventTypeMouseEntered = 8,
    NSEventTypeMouseExited = 9,
    NSEventTypeKeyDown = 10,
    NSEventTypeKeyUp = 11,
    NSEventTypeFlagsChanged = 12,
    NSEventTypeAppKitDefined = 13,
    NSEventTypeSystemDefined = 14,
    NSEventTypeApplicationDefined = 15,
    NSEventTypePeriodic = 16,
    NSEventTypeCursorUpdate = 17,
    NSEventTypeScrollWheel = 22,
    NSEventTypeOtherMouseDown = 25,
    NSEventTypeOtherMouseUp = 26,
    NSEventTypeOtherMouseDragged = 27,
};

@interface NSEvent (LexoraStrict)
+ (nullable NSEvent*)otherEventWithType:(NSEventType)type
                               location:(NSPoint)location
                          modifierFlags:(NSEventModifierFlags)flags
                              timestamp:(NSTimeInterval)time
                           windowNumber:(NSInteger)wNum
                                context:(nullable NSGraphicsContext*)unusedPassNil
                                subtype:(short)subtype
                                  data1:(NSInteger)d1
                                  data2:(NSInteger)d2;
@end

// NSWindow.ButtonType
typedef NS_ENUM(NSUInteger, NSWindowButton) {
    NSWindowCloseButton,
    NSWindowMiniaturizeButton,
    NSWindowZoomButton,
    NSWindowToolbarButton,
    NSWindowDocumentIconButton,
    NSWindowDocumentVersionsButton = 6,
};

// NSWindow.BackingStoreType
typedef NS_ENUM(NSUInteger, NSBackingStoreType) {
    NSBackingStoreRetained = 0,
    NSBackingStoreNonretained = 1,
    NSBackingStoreBuffered = 2,
};

// NSApplication.ActivationPolicy
typedef NS_ENUM(NSInteger, NSApplicationActivationPolicy) {
    NSApplicationActivationPolicyRegular,
    NSApplicationActivationPolicyAccessory,
    NSApplicationActivationPolicyProhibited,
};

APPKIT_EXPORT void NSBeep(void);

@protocol NSSearchFieldDelegate <NSTextFieldDelegate>
@end

@interface NSWindow (LexoraStrict)
- (instancetype)initWithContentRect:(NSRect)contentRect
                          styleMask:(NSWindowStyleMask)style
                            backing:(NSBackingStoreType)backingStoreType
                              defer:(BOOL)flag;
- (instancetype)initWithContentRect:(NSRect)contentRect
                          styleMask:(NSWindowStyleMask)style
                            backing:(NSBackingStoreType)backingStoreType
                              defer:(BOOL)flag
                             screen:(nullable NSScreen*)screen;
@property(nullable, weak) id<NSWindowDelegate> delegate;
+ (nullable NSButton*)standardWindowButton:(NSWindowButton)b forStyleMask:(NSWindowStyleMask)styleMask;
- (nullable NSButton*)standardWindowButton:(NSWindowButton)b;
@end

@interface NSApplication (LexoraStrict)
@property(nullable, weak) id<NSApplicationDelegate> delegate;
- (NSApplicationActivationPolicy)activationPolicy;
- (BOOL)setActivationPolicy:(NSApplicationActivationPolicy)activationPolicy;
@end

@interface NSRunningApplication (LexoraStrict)
@property(readonly) NSApplicationActivationPolicy activationPolicy;
@end

@interface NSMenu (LexoraStrict)
@property(nullable, weak) id<NSMenuDelegate> delegate;
@end

@interface NSTextField (LexoraStrict)
@property(nullable, weak) id<NSTextFieldDelegate> delegate;
@end

@interface NSSearchField (LexoraStrict)
@property(nullable, weak) id<NSSearchFieldDelegate> delegate __attribute__((availability(macos, introduced = 10.11)));
@end

// Selectors with a delegate: part, renamed with the rest.
@interface NSPrintOperation (LexoraStrict)
- (void)runOperationModalForWindow:(NSWindow*)docWindow
                          delegate:(nullable id)delegate
                    didRunSelector:(nullable SEL)didRunSelector
                       contextInfo:(nullable void*)contextInfo;
@end

NS_ASSUME_NONNULL_END

#endif
