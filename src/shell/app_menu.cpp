#include "shell/app_menu.h"

#include <algorithm>

#include "shell/menu_item_actions.h"

namespace lexora::shell {
namespace {

bool leftOut(const platform::NativeMenuItem& item, const platform::MenuSupport& support) {
    if (item.kind == platform::NativeMenuItemKind::Services)
        return !support.servicesMenu;
    return item.kind == platform::NativeMenuItemKind::Item &&
           std::find(support.actionsWithoutMeaning.begin(), support.actionsWithoutMeaning.end(), item.action) !=
               support.actionsWithoutMeaning.end();
}

void fitItems(std::vector<platform::NativeMenuItem>& items, const platform::MenuSupport& support) {
    std::vector<platform::NativeMenuItem> kept;
    bool lastWasSeparator = true;  // no separator at the top
    for (auto& item : items) {
        if (leftOut(item, support))
            continue;
        const bool separator = item.kind == platform::NativeMenuItemKind::Separator;
        if (separator && lastWasSeparator)
            continue;
        if (item.kind == platform::NativeMenuItemKind::Submenu)
            fitItems(item.children, support);
        lastWasSeparator = separator;
        kept.push_back(std::move(item));
    }
    if (!kept.empty() && kept.back().kind == platform::NativeMenuItemKind::Separator)
        kept.pop_back();
    items = std::move(kept);
}

}  // namespace

platform::NativeMenu fitToPlatform(platform::NativeMenu menu, const platform::MenuSupport& support) {
    for (auto& submenu : menu.submenus)
        fitItems(submenu.children, support);
    return menu;
}

Result<void> installAppMenu(platform::Application& application, Menu& menu) {
    if (menu.actions() == nullptr)
        menu.setActions(std::make_unique<MenuItemActions>(application, menu));
    LEXORA_TRY(application.setMainMenu(
        fitToPlatform(menu.toNative(application.localizedName()), application.menuSupport()), *menu.actions()));
    if (menu.submenu(WindowSubmenuId) != nullptr)
        application.setWindowsMenu(WindowSubmenuId);
    if (menu.submenu(HelpSubmenuId) != nullptr)
        application.setHelpMenu(HelpSubmenuId);
    return success();
}

}  // namespace lexora::shell
