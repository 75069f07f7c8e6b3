#include "shell/menu/app_menu.h"

#include <algorithm>

#include "shell/menu/menu_item_actions.h"
#include "shell/menu/separator_fold.h"

namespace lexora::shell {
namespace {

bool leftOut(const platform::NativeMenuItem& item, const MenuSupport& support) {
    if (item.kind == platform::NativeMenuItemKind::Services)
        return !support.servicesMenu;
    return item.kind == platform::NativeMenuItemKind::Item &&
           std::find(support.actionsWithoutMeaning.begin(), support.actionsWithoutMeaning.end(), item.action) !=
               support.actionsWithoutMeaning.end();
}

void fitItems(std::vector<platform::NativeMenuItem>& items, const MenuSupport& support) {
    std::erase_if(items, [&support](const platform::NativeMenuItem& item) { return leftOut(item, support); });
    for (auto& item : items) {
        if (item.kind == platform::NativeMenuItemKind::Submenu)
            fitItems(item.children, support);
    }
    foldSeparators(items, [](const platform::NativeMenuItem& item) {
        return item.kind == platform::NativeMenuItemKind::Separator;
    });
}

}  // namespace

MenuSupport menuSupportFor(platform::Desktop desktop) {
    // Services, Hide Others and Show All have no meaning on Linux.
    if (desktop == platform::Desktop::Linux)
        return {false, {platform::MenuAction::HideOtherApplications, platform::MenuAction::UnhideAllApplications}};
    return {};
}

platform::NativeMenu fitToPlatform(platform::NativeMenu menu, const MenuSupport& support) {
    for (auto& submenu : menu.submenus)
        fitItems(submenu.children, support);
    return menu;
}

Result<void> installAppMenu(platform::Application& application, Menu& menu) {
    if (menu.actions() == nullptr)
        menu.setActions(std::make_unique<MenuItemActions>(application, menu));
    const platform::Desktop desktop = application.desktop();
    const platform::NativeMenu native =
        fitToPlatform(menu.toNative(application.localizedName(), desktop), menuSupportFor(desktop));
    LEXORA_TRY(application.setMainMenu(native, *menu.actions()));
    // Key presses are matched against the menu as the backend shows it.
    menu.setInstalledKeys(MenuKeys(native, desktop));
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
