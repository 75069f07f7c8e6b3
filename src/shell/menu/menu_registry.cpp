#include "shell/menu/menu_registry.h"

namespace lexora::shell {

Menu& MenuRegistry::add(Menu menu) {
    std::lock_guard lock(mutex_);
    auto stored = std::make_unique<Menu>(std::move(menu));
    Menu& kept = *stored;
    menus_.insert_or_assign(kept.id(), std::move(stored));
    return kept;
}

Menu* MenuRegistry::find(const std::string& id) const {
    std::lock_guard lock(mutex_);
    const auto found = menus_.find(id);
    return found == menus_.end() ? nullptr : found->second.get();
}

Result<void> MenuRegistry::setAppMenu(const std::string& id) {
    std::lock_guard lock(mutex_);
    if (!menus_.contains(id))
        return makeError("no menu with id " + id);
    appMenuId_ = id;
    return success();
}

Menu* MenuRegistry::appMenu() const {
    std::lock_guard lock(mutex_);
    if (!appMenuId_)
        return nullptr;
    const auto found = menus_.find(*appMenuId_);
    return found == menus_.end() ? nullptr : found->second.get();
}

}  // namespace lexora::shell
