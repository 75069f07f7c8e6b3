#pragma once
// Installing a menu as the application's menu bar.

#include <vector>

#include "base/result.h"
#include "shell/menu/menu.h"
#include "shell/platform/application.h"

namespace lexora::shell {

// Main thread. Sets the menu as the main menu, with the labels for the
// running application's name, then registers the top-level submenus
// "__veska_window_menu__" and "__veska_help_menu__" as the Windows and Help
// menus when they exist. The menu must stay where it is (in the menu
// registry) while it is installed: its actions refer to it.
Result<void> installAppMenu(platform::Application& application, Menu& menu);

// What a desktop's menu bar has no place for: the core leaves these items
// out of the menu it hands over, and then separators that would stand
// first, last or two in a row.
struct MenuSupport {
    bool servicesMenu = true;                              // a Services item is shown
    std::vector<platform::MenuAction> actionsWithoutMeaning;  // standard items left out
};

MenuSupport menuSupportFor(platform::Desktop desktop);

// The menu without the items the platform has no place for, and without the
// separators that would then stand first, last or two in a row.
platform::NativeMenu fitToPlatform(platform::NativeMenu menu, const MenuSupport& support);

}  // namespace lexora::shell
