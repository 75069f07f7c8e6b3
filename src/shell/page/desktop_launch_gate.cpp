#include "shell/page/desktop_launch_gate.h"

namespace lexora::shell {

void DesktopLaunchGate::gesture(const platform::UserGesture& gesture, Clock::time_point now) {
    latest_ = Press{gesture.id, gesture.frame, now, false, std::nullopt};
}

DesktopLaunchGate::Launch DesktopLaunchGate::request(const std::string& url, Clock::time_point now) {
    if (!latest_ || latest_->used || now - latest_->at > kGestureLifetime)
        return Launch::Refused;
    // Whatever the answer, this press allows nothing more.
    latest_->used = true;
    switch (latest_->frame) {
    case platform::GestureFrame::Main:
        return Launch::Now;
    case platform::GestureFrame::Child:
        return Launch::Refused;
    case platform::GestureFrame::Pending:
        latest_->heldUrl = url;
        return Launch::WhenFrameKnown;
    }
    return Launch::Refused;
}

std::optional<std::string> DesktopLaunchGate::frameFound(std::uint64_t gestureId, platform::GestureFrame frame,
                                                         Clock::time_point now) {
    if (!latest_ || latest_->id != gestureId)
        return std::nullopt;
    latest_->frame = frame;
    std::optional<std::string> held = std::move(latest_->heldUrl);
    latest_->heldUrl.reset();
    if (!held || frame != platform::GestureFrame::Main || now - latest_->at > kGestureLifetime)
        return std::nullopt;
    return held;
}

}  // namespace lexora::shell
