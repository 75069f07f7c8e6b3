#pragma once
// The default menu bar: the application menu, File, Edit, View, Window and
// Help, made of standard items only.

#include "base/result.h"
#include "shell/app_handle.h"
#include "shell/menu/menu.h"

namespace lexora::shell {

// Main thread. The application menu is titled with the package name and its
// About item carries the package's About data. The Window and Help submenus
// (with their items) are created first; the bar holds the six submenus in
// menu-bar order.
Result<Menu> buildDefaultMenu(AppHandle& app);

}  // namespace lexora::shell
