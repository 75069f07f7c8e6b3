#include "shell/window/window_host.h"

#include "base/main_thread.h"

namespace lexora::shell {

bool WindowHost::windowShouldClose() {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!detached_)
        loop_.windowCloseRequested(id_);
    return false;
}

void WindowHost::closeChosen() {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!detached_)
        loop_.windowCloseRequested(id_);
}

void WindowHost::windowWillClose() {
    LEXORA_ASSERT_MAIN_THREAD();
    if (detached_)
        return;
    detached_ = true;
    loop_.windowWillClose(id_);
}

void WindowHost::windowDidResize(platform::PhysicalSize innerSize) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!detached_)
        loop_.windowEvent(id_, window_event::Resized{innerSize});
}

void WindowHost::windowDidMove(platform::PhysicalPosition position) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!detached_)
        loop_.windowEvent(id_, window_event::Moved{position});
}

void WindowHost::windowDidChangeFocus(bool focused) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!detached_)
        loop_.windowEvent(id_, window_event::Focused{focused});
}

void WindowHost::windowDidChangeScaleFactor(double scaleFactor, platform::PhysicalSize innerSize) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!detached_)
        loop_.windowEvent(id_, window_event::ScaleFactorChanged{scaleFactor, innerSize});
}

void WindowHost::windowDidChangeTheme(platform::Theme theme) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!detached_)
        loop_.windowEvent(id_, window_event::ThemeChanged{theme});
}

}  // namespace lexora::shell
