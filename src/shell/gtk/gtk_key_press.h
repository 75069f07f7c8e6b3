#pragma once
// A GDK key press as the core reads it (platform::KeyPress): its readings
// in the menu's key names and modifier bits (Ctrl as Command, Alt as
// Option, Super as Control), the toolkit's menu bar key, and its stamp.

#include <gtk/gtk.h>

#include "shell/platform/key_press.h"

namespace lexora::gtk {

platform::KeyPress keyPressOf(const GdkEventKey& event);

}  // namespace lexora::gtk
