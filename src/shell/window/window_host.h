#pragma once
// The core side of one native window: its delegate, which hands every
// window callback to the event loop.

#include "shell/event_loop.h"
#include "shell/platform/window.h"
#include "shell/window/window_id.h"

namespace lexora::shell {

class WindowHost final : public platform::WindowDelegate {
public:
    WindowHost(EventLoop& loop, WindowId id) : loop_(loop), id_(id) {}

    WindowId id() const { return id_; }

    // Always false: the loop decides the close after its listeners ran.
    bool windowShouldClose() override;
    // The same close, decided by the loop.
    void closeChosen() override;
    void windowWillClose() override;
    void windowDidResize(platform::PhysicalSize innerSize) override;
    void windowDidMove(platform::PhysicalPosition position) override;
    void windowDidChangeFocus(bool focused) override;
    void windowDidChangeScaleFactor(double scaleFactor, platform::PhysicalSize innerSize) override;
    void windowDidChangeTheme(platform::Theme theme) override;

private:
    EventLoop& loop_;
    WindowId id_;
    // Set by windowWillClose: the delegate is detached and reports nothing more.
    bool detached_ = false;
};

}  // namespace lexora::shell
