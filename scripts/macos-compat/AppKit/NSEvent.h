// Used only by scripts/macos-typecheck, through AppKit.h: events, their
// types and modifier flags (with the names Apple deprecated in macOS 10.12),
// the function keys' characters. From Apple's documentation of NSEvent.
#pragma once

NS_ASSUME_NONNULL_BEGIN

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

#define LX_OLD_EVENT_TYPE(old, name) \
    static const NSEventType old API_DEPRECATED_WITH_REPLACEMENT(#name, macos(10.0, 10.12)) = name
LX_OLD_EVENT_TYPE(NSLeftMouseDown, NSEventTypeLeftMouseDown);
LX_OLD_EVENT_TYPE(NSLeftMouseUp, NSEventTypeLeftMouseUp);
LX_OLD_EVENT_TYPE(NSRightMouseDown, NSEventTypeRightMouseDown);
LX_OLD_EVENT_TYPE(NSRightMouseUp, NSEventTypeRightMouseUp);
LX_OLD_EVENT_TYPE(NSMouseMoved, NSEventTypeMouseMoved);
LX_OLD_EVENT_TYPE(NSKeyDown, NSEventTypeKeyDown);
LX_OLD_EVENT_TYPE(NSKeyUp, NSEventTypeKeyUp);
LX_OLD_EVENT_TYPE(NSFlagsChanged, NSEventTypeFlagsChanged);
LX_OLD_EVENT_TYPE(NSApplicationDefined, NSEventTypeApplicationDefined);
LX_OLD_EVENT_TYPE(NSScrollWheel, NSEventTypeScrollWheel);
LX_OLD_EVENT_TYPE(NSOtherMouseDown, NSEventTypeOtherMouseDown);
LX_OLD_EVENT_TYPE(NSOtherMouseUp, NSEventTypeOtherMouseUp);
#undef LX_OLD_EVENT_TYPE

typedef NS_OPTIONS(NSUInteger, NSEventModifierFlags) {
    NSEventModifierFlagCapsLock = 1 << 16,
    NSEventModifierFlagShift = 1 << 17,
    NSEventModifierFlagControl = 1 << 18,
    NSEventModifierFlagOption = 1 << 19,
    NSEventModifierFlagCommand = 1 << 20,
    NSEventModifierFlagNumericPad = 1 << 21,
    NSEventModifierFlagHelp = 1 << 22,
    NSEventModifierFlagFunction = 1 << 23,
    NSEventModifierFlagDeviceIndependentFlagsMask = 0xffff0000UL,
};

#define LX_OLD_MODIFIER(old, name) \
    static const NSEventModifierFlags old API_DEPRECATED_WITH_REPLACEMENT(#name, macos(10.0, 10.12)) = name
LX_OLD_MODIFIER(NSAlphaShiftKeyMask, NSEventModifierFlagCapsLock);
LX_OLD_MODIFIER(NSShiftKeyMask, NSEventModifierFlagShift);
LX_OLD_MODIFIER(NSControlKeyMask, NSEventModifierFlagControl);
LX_OLD_MODIFIER(NSAlternateKeyMask, NSEventModifierFlagOption);
LX_OLD_MODIFIER(NSCommandKeyMask, NSEventModifierFlagCommand);
LX_OLD_MODIFIER(NSNumericPadKeyMask, NSEventModifierFlagNumericPad);
LX_OLD_MODIFIER(NSHelpKeyMask, NSEventModifierFlagHelp);
LX_OLD_MODIFIER(NSFunctionKeyMask, NSEventModifierFlagFunction);
LX_OLD_MODIFIER(NSDeviceIndependentModifierFlagsMask, NSEventModifierFlagDeviceIndependentFlagsMask);
#undef LX_OLD_MODIFIER

// The characters of the function keys (charactersIgnoringModifiers, key equivalents).
enum {
    NSUpArrowFunctionKey = 0xF700,
    NSDownArrowFunctionKey = 0xF701,
    NSLeftArrowFunctionKey = 0xF702,
    NSRightArrowFunctionKey = 0xF703,
    NSF1FunctionKey = 0xF704,
    NSF2FunctionKey, NSF3FunctionKey, NSF4FunctionKey, NSF5FunctionKey, NSF6FunctionKey, NSF7FunctionKey,
    NSF8FunctionKey, NSF9FunctionKey, NSF10FunctionKey, NSF11FunctionKey, NSF12FunctionKey, NSF13FunctionKey,
    NSF14FunctionKey, NSF15FunctionKey, NSF16FunctionKey, NSF17FunctionKey, NSF18FunctionKey, NSF19FunctionKey,
    NSF20FunctionKey, NSF21FunctionKey, NSF22FunctionKey, NSF23FunctionKey, NSF24FunctionKey, NSF25FunctionKey,
    NSF26FunctionKey, NSF27FunctionKey, NSF28FunctionKey, NSF29FunctionKey, NSF30FunctionKey, NSF31FunctionKey,
    NSF32FunctionKey, NSF33FunctionKey, NSF34FunctionKey, NSF35FunctionKey,
    NSDeleteFunctionKey = 0xF728,
    NSHomeFunctionKey = 0xF729,
    NSEndFunctionKey = 0xF72B,
    NSPageUpFunctionKey = 0xF72C,
    NSPageDownFunctionKey = 0xF72D,
};

@interface NSEvent : NSObject <NSCopying, NSCoding>
@property(readonly) NSEventType type;
@property(readonly) NSEventModifierFlags modifierFlags;
@property(readonly) NSTimeInterval timestamp;
@property(nullable, readonly, weak) NSWindow* window;
@property(readonly) NSInteger windowNumber;
@property(readonly) NSInteger clickCount;
@property(readonly) NSInteger buttonNumber;
@property(readonly) NSPoint locationInWindow;
@property(nullable, readonly, copy) NSString* characters;
@property(nullable, readonly, copy) NSString* charactersIgnoringModifiers;
@property(readonly, getter=isARepeat) BOOL ARepeat;
@property(readonly) unsigned short keyCode;
@property(class, readonly) NSEventModifierFlags modifierFlags API_AVAILABLE(macos(10.6));
@property(class, readonly) NSUInteger pressedMouseButtons API_AVAILABLE(macos(10.6));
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

NS_ASSUME_NONNULL_END
