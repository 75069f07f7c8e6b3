#include "shell/app_menu.h"

#include "shell/menu_item_actions.h"

namespace lexora::shell {

Result<void> installAppMenu(platform::Application& application, Menu& menu) {
    if (menu.actions() == nullptr)
        menu.setActions(std::make_unique<MenuItemActions>(application, menu));
    const platform::NativeMenu native = menu.toNative(application.localizedName(), application.desktop());
    LEXORA_TRY(application.setMainMenu(native, *menu.actions()));
    // Only a submenu the native menu shows is registered.
    const auto shown = [&native](const char* id) {
        for (const auto& submenu : native.submenus) {
            if (submenu.id == id)
                return true;
        }
        return false;
    };
    if (shown(WindowSubmenuId))
        application.setWindowsMenu(WindowSubmenuId);
    if (shown(HelpSubmenuId))
        application.setHelpMenu(HelpSubmenuId);
    return success();
}

}  // namespace lexora::shell
