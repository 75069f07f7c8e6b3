#pragma once
// Find in page: how the find bar searches and what it says of the matches.

#include <cstdint>
#include <string>

#include "shell/platform/web_view.h"

namespace lexora::shell {

// Case-insensitive, wrapping around the page's end, counting up to 1000 matches.
platform::FindOptions findOptions();

// "No matches", "1 match", "N matches", or "More than 1000 matches" above
// the counted maximum.
std::string findMatchCountText(std::uint32_t matches, const platform::FindOptions& options);

}  // namespace lexora::shell
