#include "shell/back_forward_script.h"

#include <cmath>
#include <limits>

#include "shell/platform/menu.h"

namespace lexora::shell {
namespace {

// Whole points from the top-left corner; negative values become 0.
long long clickCoordinate(double value) {
    // Written as a negation so that NaN, which fails every comparison, also becomes 0 instead of
    // reaching the cast.
    if (!(value > 0))
        return 0;
    const double cut = std::trunc(value);
    // The limit is checked before the cast, since converting an out-of-range double to an integer
    // is undefined. 42.9 gives 42, and 3e9 gives 2147483647.
    if (cut > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<long long>(cut);
}

const char* jsBool(bool value) { return value ? "true" : "false"; }

}  // namespace

std::optional<std::string> backForwardScript(const platform::MouseButtonEvent& event) {
    if (event.buttonNumber != BackButton && event.buttonNumber != ForwardButton)
        return std::nullopt;
    const std::string type = event.down ? "mousedown" : "mouseup";
    const std::string x = std::to_string(clickCoordinate(event.x));
    const std::string y = std::to_string(clickCoordinate(event.y));
    const std::string history = event.buttonNumber == BackButton ? "back" : "forward";
    const std::uint64_t flags = event.modifierFlags;

    std::string script;
    script += "(function () {\n";
    script += "  var x = " + x + ", y = " + y + ";\n";
    script += "  var event = new MouseEvent(\"" + type + "\", {\n";
    script += "    button: " + std::to_string(event.buttonNumber) + ",\n";
    script += "    buttons: " + std::to_string(event.pressedButtons) + ",\n";
    script += "    clientX: x, clientY: y,\n";
    script += "    screenX: window.screenX + x, screenY: window.screenY + y,\n";
    script += "    detail: " + std::to_string(event.clickCount) + ",\n";
    script += "    view: window, bubbles: true, cancelable: true, composed: true,\n";
    script += std::string("    ctrlKey: ") + jsBool((flags & platform::ModifierControl) != 0) +
              ", metaKey: " + jsBool((flags & platform::ModifierCommand) != 0) +
              ", shiftKey: " + jsBool((flags & platform::ModifierShift) != 0) +
              ", altKey: " + jsBool((flags & platform::ModifierOption) != 0) + "\n";
    script += "  });\n";
    // The engine derives these from the event's own state; they are set on the
    // event so that each equals the click point.
    script += "  [\"x\", \"layerX\", \"pageX\"].forEach(function (name) {\n";
    script += "    Object.defineProperty(event, name, { value: x });\n";
    script += "  });\n";
    script += "  [\"y\", \"layerY\", \"pageY\"].forEach(function (name) {\n";
    script += "    Object.defineProperty(event, name, { value: y });\n";
    script += "  });\n";
    script += "  event.cancelBubble = false;\n";
    script += "  var target = document.elementFromPoint(x, y) || document;\n";
    script += "  target.dispatchEvent(event);\n";
    script += "  if (!event.defaultPrevented && event.type === \"mouseup\") {\n";
    script += "    window.history." + history + "();\n";
    script += "  }\n";
    script += "})();";
    return script;
}

}  // namespace lexora::shell
