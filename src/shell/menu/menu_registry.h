#pragma once
// Every menu by id, and which one is the application's menu. Menus live here
// from start-up until the process ends. Main thread only, as every menu
// object is (a creation asked for elsewhere is forwarded there): no lock.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "shell/menu/menu.h"

namespace lexora::shell {

class MenuRegistry {
public:
    // Keeps the menu under its id (replacing one of the same id) and returns
    // it where it now stays.
    Menu& add(Menu menu);
    Menu* find(const std::string& id) const;
    // Fails when no menu has that id.
    Result<void> setAppMenu(const std::string& id);
    Menu* appMenu() const;

private:
    std::map<std::string, std::unique_ptr<Menu>> menus_;
    std::optional<std::string> appMenuId_;
};

}  // namespace lexora::shell
