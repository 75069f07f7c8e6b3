#pragma once
// The listeners of menu events: an application-wide list, and one listener
// per window label. Each has its own lock; the two are taken one after the
// other, never together. This program registers none; the loop still
// consults both for every menu event.

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "shell/menu/menu_event.h"

namespace lexora {
class AppHandle;
}

namespace lexora::shell {

class MenuListeners {
public:
    using AppListener = std::function<void(const AppHandle& app, const MenuEvent& event)>;
    using WindowListener = std::function<void(const std::string& windowLabel, const MenuEvent& event)>;

    void addAppListener(AppListener listener);
    // Replaces the window's listener.
    void setWindowListener(const std::string& windowLabel, WindowListener listener);
    void removeWindowListener(const std::string& windowLabel);

    // Calls the application-wide listeners in registration order, then the
    // listener of each window that still exists.
    void deliver(const AppHandle& app, const MenuEvent& event,
                 const std::function<bool(const std::string& windowLabel)>& windowExists);

private:
    // Each list against a thread that adds or removes a listener (a command
    // answering on a background thread; none does here) while the main
    // thread delivers a menu event.
    std::mutex appMutex_;
    std::vector<AppListener> appListeners_;
    std::mutex windowMutex_;
    std::map<std::string, WindowListener> windowListeners_;
};

}  // namespace lexora::shell
