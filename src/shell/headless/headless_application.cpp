#include "shell/headless/headless_application.h"

#include "shell/platform/backend.h"

namespace lexora::headless {

void HeadlessApplication::inject(std::function<void()> event) {
    {
        std::lock_guard lock(mutex_);
        injected_.push_back(std::move(event));
    }
    changed_.notify_all();
}

void HeadlessApplication::run(platform::ApplicationDelegate& delegate) {
    {
        std::lock_guard lock(mutex_);
        stopped_ = false;
    }
    delegate.didFinishLaunching();
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopped_ || woken_ || !injected_.empty(); });
        if (!injected_.empty()) {
            auto event = std::move(injected_.front());
            injected_.pop_front();
            lock.unlock();
            event();
            lock.lock();
            continue;
        }
        if (woken_) {
            woken_ = false;
            lock.unlock();
            delegate.drainPosted();
            lock.lock();
            continue;
        }
        if (stopped_)
            return;
    }
}

void HeadlessApplication::wakeUp() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    changed_.notify_all();
}

void HeadlessApplication::stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    changed_.notify_all();
}

Result<void> HeadlessApplication::setMainMenu(const platform::NativeMenu& menu, platform::MenuTarget& target) {
    menu_ = menu;
    hasMenu_ = true;
    menuTarget_ = &target;
    return success();
}

void HeadlessApplication::setWindowsMenu(const std::string& submenuId) { windowsMenuId = submenuId; }
void HeadlessApplication::setHelpMenu(const std::string& submenuId) { helpMenuId = submenuId; }

void HeadlessApplication::orderFrontStandardAboutPanel(const platform::AboutPanelOptions& options) {
    aboutPanels.push_back(options);
}

std::string HeadlessApplication::localizedName() const { return applicationName; }
std::vector<platform::Monitor> HeadlessApplication::monitors() const { return screens; }
void HeadlessApplication::setAllowsAutomaticWindowTabbing(bool) {}

Result<std::unique_ptr<platform::Window>> HeadlessApplication::createWindow(const platform::WindowAttributes&,
                                                                            platform::WindowDelegate&) {
    ++windowsCreated;
    return makeError("failed to create window");
}

void HeadlessApplication::activate() {}

}  // namespace lexora::headless

namespace lexora::platform {

Result<std::unique_ptr<Application>> createApplication(int, char**) {
    return std::unique_ptr<Application>(std::make_unique<headless::HeadlessApplication>());
}

}  // namespace lexora::platform
