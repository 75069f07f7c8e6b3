#include "shell/app_menu.h"

#include "shell/menu_item_actions.h"

namespace lexora::shell {

Result<void> installAppMenu(platform::Application& application, Menu& menu) {
    if (menu.actions() == nullptr)
        menu.setActions(std::make_unique<MenuItemActions>(application, menu));
    LEXORA_TRY(application.setMainMenu(menu.toNative(application.localizedName()), *menu.actions()));
    if (menu.submenu(WindowSubmenuId) != nullptr)
        application.setWindowsMenu(WindowSubmenuId);
    if (menu.submenu(HelpSubmenuId) != nullptr)
        application.setHelpMenu(HelpSubmenuId);
    return success();
}

}  // namespace lexora::shell
