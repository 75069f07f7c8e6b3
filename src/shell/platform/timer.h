#pragma once
// A one-shot timer a backend runs on the main thread for the core
// (WebView::startTimer).

#include <functional>

namespace lexora::platform {

// Called once on the main thread when the timer runs out; the timer may be
// destroyed inside the call.
using TimerCallback = std::function<void()>;

// Implemented by a backend. Destroying it cancels it (nothing when it has
// run out); it may outlive the web view that started it.
class Timer {
public:
    virtual ~Timer() = default;
};

}  // namespace lexora::platform
