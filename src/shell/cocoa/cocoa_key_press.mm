#include "shell/cocoa/cocoa_key_press.h"

#include "shell/cocoa/cocoa_strings.h"

namespace lexora::cocoa {
namespace {

// The menu's name of a key that types no character ("F11", "Escape");
// empty for one that types a character.
std::string keyNameOf(unichar character) {
    if (character == 0x1b)
        return "Escape";
    if (character >= NSF1FunctionKey && character <= NSF35FunctionKey)
        return "F" + std::to_string(character - NSF1FunctionKey + 1);
    switch (character) {
    case NSLeftArrowFunctionKey:
        return "Left";
    case NSRightArrowFunctionKey:
        return "Right";
    case NSUpArrowFunctionKey:
        return "Up";
    case NSDownArrowFunctionKey:
        return "Down";
    default:
        return {};
    }
}

}  // namespace

platform::KeyPress keyPressOf(NSEvent* event) {
    platform::KeyPress press;
    press.stamp = {static_cast<std::uint64_t>(event.timestamp * 1e6), event.keyCode, 0,
                   static_cast<std::uint64_t>(event.modifierFlags)};
    press.canAskPage = false;
    NSString* typed = event.charactersIgnoringModifiers;
    if (typed.length == 0)
        return press;
    const NSEventModifierFlags flags = event.modifierFlags;
    const std::uint64_t modifiers =
        flags & (NSEventModifierFlagShift | NSEventModifierFlagControl | NSEventModifierFlagOption |
                 NSEventModifierFlagCommand);
    const unichar first = [typed characterAtIndex:0];
    const bool letter = [NSCharacterSet.letterCharacterSet characterIsMember:first];
    std::string key = keyNameOf(first);
    if (key.empty())
        key = toStdString(letter ? typed.lowercaseString : typed);
    std::vector<platform::KeyChord> readings{{key, modifiers, false}};
    if (!letter && (modifiers & NSEventModifierFlagShift))
        readings.push_back({key, modifiers & ~std::uint64_t(NSEventModifierFlagShift), false});
    // An item marked for the keypad takes only keys from it; any other
    // item takes them too.
    if (flags & NSEventModifierFlagNumericPad) {
        for (const platform::KeyChord& reading : std::vector<platform::KeyChord>(readings))
            press.readings.push_back({reading.key, reading.modifiers, true});
    }
    press.readings.insert(press.readings.end(), readings.begin(), readings.end());
    return press;
}

platform::WindowMode windowModeOf(NSWindow* window) {
    return (window.styleMask & NSWindowStyleMaskFullScreen) != 0 ? platform::WindowMode::FullScreen
                                                                 : platform::WindowMode::Windowed;
}

}  // namespace lexora::cocoa
