#include "shell/menu/menu_registry.h"

namespace lexora::shell {

Menu& MenuRegistry::add(Menu menu) {
    auto stored = std::make_unique<Menu>(std::move(menu));
    Menu& kept = *stored;
    menus_.insert_or_assign(kept.id(), std::move(stored));
    return kept;
}

Menu* MenuRegistry::find(const std::string& id) const {
    const auto found = menus_.find(id);
    return found == menus_.end() ? nullptr : found->second.get();
}

Result<void> MenuRegistry::setAppMenu(const std::string& id) {
    if (!menus_.contains(id))
        return makeError("no menu with id " + id);
    appMenuId_ = id;
    return success();
}

Menu* MenuRegistry::appMenu() const {
    if (!appMenuId_)
        return nullptr;
    const auto found = menus_.find(*appMenuId_);
    return found == menus_.end() ? nullptr : found->second.get();
}

}  // namespace lexora::shell
