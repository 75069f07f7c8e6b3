#pragma once
// The in-process backend: a real Application with no windows on screen. It
// records what the core asks and lets tests inject platform events, which run
// on the thread inside run(), like AppKit's callbacks on the main thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "shell/platform/application.h"

namespace lexora::headless {

class HeadlessApplication final : public platform::Application {
public:
    HeadlessApplication() = default;

    // Queues a platform event; it runs inside run() on the loop's thread, in order.
    void inject(std::function<void()> event);

    void run(platform::ApplicationDelegate& delegate) override;
    void wakeUp() override;
    void stop() override;

    Result<void> setMainMenu(const platform::NativeMenu& menu, platform::MenuTarget& target) override;
    void setWindowsMenu(const std::string& submenuId) override;
    void setHelpMenu(const std::string& submenuId) override;
    void orderFrontStandardAboutPanel(const platform::AboutPanelOptions& options) override;
    std::string localizedName() const override;
    std::vector<platform::Monitor> monitors() const override;
    void setAllowsAutomaticWindowTabbing(bool allow) override;
    Result<std::unique_ptr<platform::Window>> createWindow(const platform::WindowAttributes& attributes,
                                                           platform::WindowDelegate& delegate) override;
    void activate() override;

    // What the core asked, for tests.
    const platform::NativeMenu* mainMenu() const { return hasMenu_ ? &menu_ : nullptr; }
    std::string windowsMenuId;
    std::string helpMenuId;
    std::vector<platform::AboutPanelOptions> aboutPanels;
    std::string applicationName = "Ovrel Lexora LMS";
    std::vector<platform::Monitor> screens{platform::Monitor{{0, 0, 1440, 900}, {0, 25, 1440, 875}, 2.0, true}};
    int windowsCreated = 0;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> injected_;
    bool woken_ = false;
    bool stopped_ = false;
    platform::NativeMenu menu_;
    bool hasMenu_ = false;
    platform::MenuTarget* menuTarget_ = nullptr;
};

}  // namespace lexora::headless
