#pragma once
// An AppKit key event as the core reads it (platform::KeyPress), and the
// window's mode for it. Objective-C++ only.

#import <Cocoa/Cocoa.h>

#include "shell/platform/key_press.h"
#include "shell/platform/web_view.h"

namespace lexora::cocoa {

// Read as AppKit matches key equivalents: the characters the key gives with
// Shift (charactersIgnoringModifiers keeps Shift), a letter in lower case
// with Shift as a modifier, any other character with or without Shift (its
// Shift is part of the character: "+" is Command-Shift-= on a US keyboard),
// and a key of the numeric keypad also as the same key off it. The engine
// does not tell when its process has handled a key, so the core is never
// asked to hold one.
platform::KeyPress keyPressOf(NSEvent* event);

platform::WindowMode windowModeOf(NSWindow* window);

}  // namespace lexora::cocoa
