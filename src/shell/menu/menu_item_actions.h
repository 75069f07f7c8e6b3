#pragma once
// The target of the native items whose action goes to the menu itself: the
// About item opens the standard About panel; an item of the application's own
// sends a menu event to the process-wide handler.

#include <string>

#include "shell/platform/application.h"
#include "shell/platform/native_menu.h"

namespace lexora::shell {

class Menu;

class MenuItemActions final : public platform::MenuTarget {
public:
    // Both outlive the actions: the menu owns them, the application outlives the menu.
    MenuItemActions(platform::Application& application, const Menu& menu)
        : application_(application), menu_(menu) {}

    void fireMenuItemAction(const std::string& itemId) override;

private:
    platform::Application& application_;
    const Menu& menu_;
};

}  // namespace lexora::shell
