#pragma once
// The in-process backend: a real Application with no windows on screen. It
// records what the core asks and lets tests inject platform events, which run
// on the thread inside run(), like AppKit's callbacks on the main thread.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/main_thread.h"
#include "base/product_identity.h"
#include "shell/headless/headless_web_view.h"
#include "shell/headless/headless_window.h"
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
    platform::Desktop desktop() const override;
    std::vector<std::string> preferredLanguages() const override;
    std::vector<platform::Monitor> monitors() const override;
    platform::FrameInsets windowFrameInsets(const platform::WindowAttributes& attributes) const override;
    void setAllowsAutomaticWindowTabbing(bool allow) override;
    Result<std::unique_ptr<platform::Window>> createWindow(const platform::WindowAttributes& attributes,
                                                           platform::WindowDelegate& delegate) override;
    void activate() override;
    platform::InstanceClaim claimInstance(std::chrono::milliseconds answerWithin) override;
    void runAlert(const platform::AlertText& alert) override;

    // The user's side, for tests; each runs on the loop's thread (call them
    // from injected events).
    // A key press: the menu item with that key equivalent and modifiers
    // performs its action; false when the menu has none.
    bool pressKeyEquivalent(const std::string& key, std::uint64_t modifierMask);
    // Command+Q.
    bool pressCommandQ() { return pressKeyEquivalent("q", platform::ModifierCommand); }
    // Choosing a menu item by id (the first with that id); false when absent.
    bool chooseMenuItem(const std::string& itemId);
    // Choosing the first item with that action, as Close Window in the File menu.
    bool chooseMenuAction(platform::MenuAction action);
    // The first item of that action that has a key; null for none.
    const platform::NativeMenuItem* firstItemWithKey(platform::MenuAction action) const;
    // terminate: from anywhere (the Dock's Quit).
    void terminate();
    // A click on the Dock icon; the flag is computed from the windows unless given.
    // Returns the delegate's answer.
    bool clickDockIcon();
    bool clickDockIcon(bool hasVisibleWindows);
    // The user starts the application again (a second process on Linux);
    // brings the windows forward when the delegate says so. Returns its answer.
    platform::Relaunch launchAgain();
    // The platform asks the application to open URLs.
    void openUrls(const std::vector<std::string>& urls);
    // Changes the primary screen's size (logical points, visible frame kept
    // inside with the same insets) and scale factor.
    void changeScreen(platform::LogicalSize size, double scaleFactor);

    // Live windows in creation order.
    const std::vector<HeadlessWindow*>& windows() const { return windows_; }
    HeadlessWindow* keyWindow() const { return keyWindow_; }
    bool hasVisibleWindows() const;

    // What the core asked, for tests.
    const platform::NativeMenu* mainMenu() const { return hasMenu_ ? &menu_ : nullptr; }
    // Every menu item of that action becomes enabled or not (a web view's
    // Back and Forward).
    void setActionEnabled(platform::MenuAction action, bool enabled);
    std::string windowsMenuId;
    std::string helpMenuId;
    std::vector<platform::AboutPanelOptions> aboutPanels;
    std::optional<bool> automaticWindowTabbing;
    std::vector<platform::WindowAttributes> createdWindows;
    int activations = 0;
    bool terminated = false;
    std::string applicationName = product::name;
    // What the platform reports: its menu conventions and the user's languages.
    platform::Desktop desktopConventions = platform::Desktop::MacOS;
    std::vector<std::string> languages{"en_US.UTF-8", "en_US", "en", "C"};
    // A 1728x1117 point screen at 2x with a 25-point menu bar, on which the
    // main window fits with its frame.
    std::vector<platform::Monitor> screens{platform::Monitor{{0, 0, 1728, 1117}, {0, 25, 1728, 1092}, 2.0, true}};
    // The frame of a titled window: a 28-point title bar, no borders.
    platform::FrameInsets titledFrame{28, 0, 0, 0};
    int windowsCreated = 0;
    // What claimInstance finds (another instance on the data store, and how
    // it answers), and the waits it was given.
    platform::InstanceClaim instanceClaim = platform::InstanceClaim::Claimed;
    std::vector<std::chrono::milliseconds> instanceClaims;
    // The alerts shown, in order; each is dismissed at once.
    std::vector<platform::AlertText> alerts;
    // Makes the next window or web view creation fail with this text.
    std::optional<std::string> failNextWindow;
    std::optional<std::string> failNextWebView;

    // Called by the windows.
    void windowCreated(HeadlessWindow& window);
    void windowGone(HeadlessWindow& window);
    void windowBecameKey(HeadlessWindow* window) { keyWindow_ = window; }
    double scaleFactorAt(const std::optional<platform::LogicalPosition>& position) const;

private:
    void perform(const platform::NativeMenuItem& item);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> injected_;
    bool woken_ = false;
    bool stopped_ = false;
    platform::ApplicationDelegate* delegate_ = nullptr;
    platform::NativeMenu menu_;
    bool hasMenu_ = false;
    platform::MenuTarget* menuTarget_ = nullptr;
    std::vector<HeadlessWindow*> windows_;
    HeadlessWindow* keyWindow_ = nullptr;
};

}  // namespace lexora::headless
