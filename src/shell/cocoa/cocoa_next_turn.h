#pragma once
// Work put off to the next turn of the main run loop. Objective-C++ only.

#import <Foundation/Foundation.h>

#include <initializer_list>

namespace lexora::cocoa {

// Keeps the objects alive until the main run loop's next turn, in any of
// its modes, and then lets them go. For objects the core may drop inside
// AppKit's or WebKit's own call on them (performClose:, windowShouldClose:,
// a delegate method), which must not be freed while that call is on the
// stack. Nil entries are skipped.
void releaseOnNextTurn(std::initializer_list<id> objects);

// Runs the block once the main run loop turns in its default mode: after a
// modal session (which runs in the modal panel mode) or a menu's tracking
// has ended.
void performInDefaultMode(void (^block)(void));

}  // namespace lexora::cocoa
