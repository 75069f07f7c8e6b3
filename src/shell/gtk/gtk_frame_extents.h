#pragma once
// The room the window manager's frame (title bar and borders) takes around a
// window, asked of the window manager before any window of ours is shown.

#include <optional>

#include "shell/platform/geometry.h"

namespace lexora::gtk {

// The frame extents, logical pixels, as the window manager answers
// _NET_REQUEST_FRAME_EXTENTS for a decorated window; empty when the display
// is not an X display, the window manager does not support the request or
// does not answer within half a second.
std::optional<platform::FrameInsets> windowManagerFrame();

// The height of a menu bar in this theme, logical pixels.
double menuBarHeight();

}  // namespace lexora::gtk
