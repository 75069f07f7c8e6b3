#include "shell/page/press_attribution.h"

#include <algorithm>

namespace lexora::shell {

void PressAttribution::pressed(std::uint64_t id, Clock::time_point now) {
    latest_ = Press{};
    latest_->id = id;
    latest_->at = now;
}

PressAttribution::Released PressAttribution::targetFound(std::uint64_t id, const std::optional<std::string>& link,
                                                         Clock::time_point now) {
    Released released;
    if (!latest_ || latest_->id != id || latest_->targetKnown)
        return released;
    latest_->targetKnown = true;
    latest_->link = link;
    std::vector<std::string> launches = std::move(latest_->heldLaunches);
    std::vector<HeldRefusal> refusals = std::move(latest_->heldRefusals);
    if (!link)
        return released;
    if (fresh(now) && std::find(launches.begin(), launches.end(), *link) != launches.end()) {
        latest_->launched = true;
        released.launch = *link;
    }
    const auto first = std::find_if(refusals.begin(), refusals.end(),
                                    [&link](const HeldRefusal& held) { return held.url == *link; });
    if (first != refusals.end()) {
        latest_->told = true;
        released.refusal = *first;
    }
    return released;
}

PressAttribution::Answer PressAttribution::launch(const std::string& url, Clock::time_point now) {
    if (!fresh(now) || latest_->launched)
        return Answer::Never;
    if (!latest_->targetKnown) {
        if (latest_->heldLaunches.size() >= kHeldPerPress)
            return Answer::Never;
        latest_->heldLaunches.push_back(url);
        return Answer::WhenTargetKnown;
    }
    // Another address does not use the press up: a frame's navigation
    // during the press cannot take the user's launch away.
    if (latest_->link != url)
        return Answer::Never;
    latest_->launched = true;
    return Answer::Now;
}

PressAttribution::Answer PressAttribution::tell(Refusal refusal, const std::string& url) {
    if (!latest_ || latest_->told)
        return Answer::Never;
    if (!latest_->targetKnown) {
        if (latest_->heldRefusals.size() >= kHeldPerPress)
            return Answer::Never;
        latest_->heldRefusals.push_back({refusal, url});
        return Answer::WhenTargetKnown;
    }
    if (latest_->link != url)
        return Answer::Never;
    latest_->told = true;
    return Answer::Now;
}

bool PressAttribution::tellWithoutAddress(Clock::time_point now) {
    if (!fresh(now) || latest_->told)
        return false;
    latest_->told = true;
    return true;
}

void PressAttribution::told() {
    if (latest_)
        latest_->told = true;
}

std::optional<std::string> PressAttribution::pressedLink() const {
    if (!latest_ || !latest_->targetKnown)
        return std::nullopt;
    return latest_->link;
}

}  // namespace lexora::shell
