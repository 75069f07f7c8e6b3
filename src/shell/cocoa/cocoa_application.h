#pragma once
// The AppKit backend's application: NSApplication with its delegate, the
// run-loop source that other threads signal, the menu bar and the About
// panel. Objective-C++ only.

#import <Cocoa/Cocoa.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/cocoa/cf_ref.h"
#include "shell/cocoa/cocoa_menu_bar.h"
#include "shell/platform/application.h"

@class LXApplicationDelegate;

namespace lexora::cocoa {

class CocoaApplication final : public platform::Application {
public:
    static Result<std::unique_ptr<CocoaApplication>> create();
    ~CocoaApplication() override;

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

private:
    CocoaApplication() = default;
    static void performPosted(void* info);

    platform::ApplicationDelegate* delegate_ = nullptr;
    LXApplicationDelegate* applicationDelegate_ = nil;
    // Signalled from any thread; runs performPosted on the main run loop.
    CFRef<CFRunLoopSourceRef> wakeSource_;
    std::unique_ptr<CocoaMenuBar> menuBar_;
    // The descriptor that holds the lock on the website data store's
    // directory from claimInstance until the process ends; -1 for none.
    int instanceLock_ = -1;
};

}  // namespace lexora::cocoa
