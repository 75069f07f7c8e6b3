#include "shell/page/page_timer.h"

#include "base/main_thread.h"

namespace lexora::shell {

void PageTimer::start(platform::WebView* view, std::chrono::milliseconds delay) {
    LEXORA_ASSERT_MAIN_THREAD();
    native_.reset();
    if (view == nullptr)
        return;
    native_ = view->startTimer(name_, delay, [this] {
        // Not running from here on: the owner may start it again.
        native_.reset();
        fired_();
    });
}

}  // namespace lexora::shell
