#pragma once
// A one-shot timer of the core's as an NSTimer on the main run loop.
// Objective-C++ only.

#import <Foundation/Foundation.h>

#include <chrono>

#include "shell/platform/timer.h"

namespace lexora::cocoa {

class CocoaTimer final : public platform::Timer {
public:
    CocoaTimer(std::chrono::milliseconds delay, platform::TimerCallback fired);
    ~CocoaTimer() override;
    CocoaTimer(const CocoaTimer&) = delete;
    CocoaTimer& operator=(const CocoaTimer&) = delete;

private:
    void runOut();

    platform::TimerCallback fired_;
    // nil once it has run out.
    NSTimer* timer_ = nil;
};

}  // namespace lexora::cocoa
