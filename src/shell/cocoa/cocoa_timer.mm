#include "shell/cocoa/cocoa_timer.h"

#include "base/main_thread.h"

namespace lexora::cocoa {

CocoaTimer::CocoaTimer(std::chrono::milliseconds delay, platform::TimerCallback fired) : fired_(std::move(fired)) {
    LEXORA_ASSERT_MAIN_THREAD();
    CocoaTimer* owner = this;
    // Invalidated when this object goes, so the block never outlives it.
    timer_ = [NSTimer scheduledTimerWithTimeInterval:std::chrono::duration<double>(delay).count()
                                             repeats:NO
                                               block:^(NSTimer*) {
                                                 owner->runOut();
                                               }];
}

CocoaTimer::~CocoaTimer() { [timer_ invalidate]; }

void CocoaTimer::runOut() {
    timer_ = nil;
    // The callback may destroy this object.
    platform::TimerCallback fired = std::move(fired_);
    fired();
}

}  // namespace lexora::cocoa
