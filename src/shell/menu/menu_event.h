#pragma once
// A menu event: an item whose action is not a standard one was chosen.

#include <string>

namespace lexora::shell {

struct MenuEvent {
    std::string itemId;
    bool operator==(const MenuEvent&) const = default;
};

}  // namespace lexora::shell
