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
