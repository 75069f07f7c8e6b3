#pragma once
// What the web view's drop handler reports for a drag over it. Positions are
// whole points in the web view, measured from its top-left corner.

#include <string>
#include <variant>
#include <vector>

#include "shell/platform/web_view.h"

namespace lexora::shell {

namespace drag_drop {
struct Enter {
    std::vector<std::string> paths;
    platform::DragPosition position;
    bool operator==(const Enter&) const = default;
};
struct Over {
    platform::DragPosition position;
    bool operator==(const Over&) const = default;
};
struct Drop {
    std::vector<std::string> paths;
    platform::DragPosition position;
    bool operator==(const Drop&) const = default;
};
struct Leave {
    bool operator==(const Leave&) const = default;
};
}  // namespace drag_drop

using DragDropEvent = std::variant<drag_drop::Enter, drag_drop::Over, drag_drop::Drop, drag_drop::Leave>;

}  // namespace lexora::shell
