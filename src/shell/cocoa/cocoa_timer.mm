#include "shell/cocoa/cocoa_timer.h"

#include "base/main_thread.h"

namespace lexora::cocoa {

CocoaTimer::CocoaTimer(std::chrono::milliseconds delay, platform::TimerCallback fired) : fired_(std::move(fired)) {
    LEXORA_ASSERT_MAIN_THREAD();
    CocoaTimer* owner = this;
    // Invalidated when this object goes, so the block never outlives it. In
    // the common modes, as the wake-up source: a timer of the default mode
    // alone would not run out while a modal panel, a menu or a live resize
    // holds the run loop (the offline page's countdown, the notice's hiding,
    // the message channel's flush).
    timer_ = [NSTimer timerWithTimeInterval:std::chrono::duration<double>(delay).count()
                                    repeats:NO
                                      block:^(NSTimer*) {
                                        owner->runOut();
                                      }];
    [NSRunLoop.mainRunLoop addTimer:timer_ forMode:NSRunLoopCommonModes];
}

CocoaTimer::~CocoaTimer() { [timer_ invalidate]; }

void CocoaTimer::runOut() {
    timer_ = nil;
    // The callback may destroy this object.
    platform::TimerCallback fired = std::move(fired_);
    fired();
}

}  // namespace lexora::cocoa
