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

namespace lexora::shell {

// Where the find bar stands among the matches: a search selects the first
// of them; each step moves one on, wrapping around at either end.
class FindCounter {
public:
    // A new search counted these matches: "No matches", "N matches".
    std::string searched(std::uint32_t matches, const platform::FindOptions& options);
    // A step to the next or previous match of the same text: "2 of 3"; the
    // count alone where the position is not known (more matches than counted).
    std::string stepped(platform::FindDirection direction, const platform::FindOptions& options);

private:
    std::uint32_t matches_ = 0;
    std::uint32_t position_ = 0;
};

}  // namespace lexora::shell
