#include "shell/menu/menu_listeners.h"

namespace lexora::shell {

void MenuListeners::addAppListener(AppListener listener) {
    std::lock_guard lock(appMutex_);
    appListeners_.push_back(std::move(listener));
}

void MenuListeners::setWindowListener(const std::string& windowLabel, WindowListener listener) {
    std::lock_guard lock(windowMutex_);
    windowListeners_[windowLabel] = std::move(listener);
}

void MenuListeners::removeWindowListener(const std::string& windowLabel) {
    std::lock_guard lock(windowMutex_);
    windowListeners_.erase(windowLabel);
}

void MenuListeners::deliver(const AppHandle& app, const MenuEvent& event,
                            const std::function<bool(const std::string& windowLabel)>& windowExists) {
    {
        std::lock_guard lock(appMutex_);
        for (const auto& listener : appListeners_) {
            const MenuEvent copy = event;
            listener(app, copy);
        }
    }
    {
        std::lock_guard lock(windowMutex_);
        for (const auto& [label, listener] : windowListeners_) {
            if (!windowExists(label))
                continue;
            const MenuEvent copy = event;
            listener(label, copy);
        }
    }
}

}  // namespace lexora::shell
