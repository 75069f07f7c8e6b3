#include "shell/page/back_forward_script.h"

#include <cmath>
#include <limits>

#include "bridge/script_template.h"
#include "shell/embedded_scripts.h"
#include "shell/platform/native_menu.h"

namespace lexora::shell {
namespace {

// Whole points from the top-left corner; negative values become 0.
long long clickCoordinate(double value) {
    if (!(value > 0))
        return 0;
    const double cut = std::trunc(value);
    if (cut > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<long long>(cut);
}

const char* jsBool(bool value) { return value ? "true" : "false"; }

}  // namespace

std::optional<std::string> backForwardScript(const platform::MouseButtonEvent& event) {
    if (event.buttonNumber != BackButton && event.buttonNumber != ForwardButton)
        return std::nullopt;
    const std::uint64_t flags = event.modifierFlags;
    using bridge::Placeholder;
    return bridge::renderTemplate(
        embedded::back_forward,
        {
            Placeholder::raw("x", std::to_string(clickCoordinate(event.x))),
            Placeholder::raw("y", std::to_string(clickCoordinate(event.y))),
            Placeholder::json("type", event.down ? "mousedown" : "mouseup"),
            Placeholder::raw("buttons", std::to_string(event.pressedButtons)),
            Placeholder::raw("button", std::to_string(event.buttonNumber)),
            Placeholder::raw("detail", std::to_string(event.clickCount)),
            Placeholder::raw("ctrlKey", jsBool((flags & platform::ModifierControl) != 0)),
            Placeholder::raw("metaKey", jsBool((flags & platform::ModifierCommand) != 0)),
            Placeholder::raw("shiftKey", jsBool((flags & platform::ModifierShift) != 0)),
            Placeholder::raw("altKey", jsBool((flags & platform::ModifierOption) != 0)),
            Placeholder::raw("history", event.buttonNumber == BackButton ? "back" : "forward"),
        });
}

}  // namespace lexora::shell
