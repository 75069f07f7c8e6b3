#pragma once
// The back and forward mouse buttons: instead of passing them to the engine,
// the web view evaluates a script that dispatches a synthetic mouse event on
// the element under the pointer and, when the mouse-up's default was not
// prevented, goes back or forward in history.

#include <optional>
#include <string>

#include "shell/platform/web_view.h"

namespace lexora::shell {

inline constexpr int BackButton = 3;
inline constexpr int ForwardButton = 4;

// The script for a press or release of button 3 or 4; none for any other
// button (which goes to the engine's ordinary handling).
std::optional<std::string> backForwardScript(const platform::MouseButtonEvent& event);

}  // namespace lexora::shell
