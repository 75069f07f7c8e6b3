#pragma once
// Desktop launches (a mail, phone or text-message link handed to the
// desktop's handler) follow a user's press, one per press: a page that clicks
// its own links, at once or from timers, after one real click gets one
// launch, and none without a click. A press that landed inside a child frame
// of the page allows none: a frame of another site cannot open the desktop's
// handlers. Pure bookkeeping; the caller supplies the time.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "shell/platform/web_view.h"

namespace lexora::shell {

class DesktopLaunchGate {
public:
    using Clock = std::chrono::steady_clock;

    // How long after a press its launch may come (the engine lets a page act
    // on a click for about as long).
    static constexpr Clock::duration kGestureLifetime = std::chrono::seconds(1);

    enum class Launch {
        Now,             // open it: the press is used up
        WhenFrameKnown,  // held until gestureFrameFound says where the press landed
        Refused,
    };

    // A user's press; it replaces an earlier one that allowed nothing yet.
    void gesture(const platform::UserGesture& gesture, Clock::time_point now);

    // A navigation that the page policies would open on the desktop.
    Launch request(const std::string& url, Clock::time_point now);

    // Where a press reported Pending landed; the URL held for it, to be
    // opened now, when it landed in the main frame in time.
    std::optional<std::string> frameFound(std::uint64_t gestureId, platform::GestureFrame frame,
                                          Clock::time_point now);

private:
    struct Press {
        std::uint64_t id = 0;
        platform::GestureFrame frame = platform::GestureFrame::Main;
        Clock::time_point at;
        bool used = false;
        std::optional<std::string> heldUrl;
    };
    std::optional<Press> latest_;
};

}  // namespace lexora::shell
