#include "shell/page/find_in_page.h"

namespace lexora::shell {

platform::FindOptions findOptions() { return platform::FindOptions{true, true, 1000}; }

std::string findMatchCountText(std::uint32_t matches, const platform::FindOptions& options) {
    if (matches == 0)
        return "No matches";
    if (matches == 1)
        return "1 match";
    if (matches > options.maxMatchCount)
        return "More than " + std::to_string(options.maxMatchCount) + " matches";
    return std::to_string(matches) + " matches";
}

}  // namespace lexora::shell

namespace lexora::shell {

std::string FindCounter::searched(std::uint32_t matches, const platform::FindOptions& options) {
    matches_ = matches;
    position_ = matches == 0 ? 0 : 1;
    return findMatchCountText(matches, options);
}

std::string FindCounter::stepped(platform::FindDirection direction, const platform::FindOptions& options) {
    if (matches_ == 0 || matches_ > options.maxMatchCount)
        return findMatchCountText(matches_, options);
    if (direction == platform::FindDirection::Forward)
        position_ = position_ >= matches_ ? 1 : position_ + 1;
    else
        position_ = position_ <= 1 ? matches_ : position_ - 1;
    return std::to_string(position_) + " of " + std::to_string(matches_);
}

}  // namespace lexora::shell
