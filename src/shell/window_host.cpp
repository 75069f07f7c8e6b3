#include "shell/window_host.h"

namespace lexora::shell {

bool WindowHost::windowShouldClose() {
    if (!detached_)
        loop_.windowCloseRequested(id_);
    return false;
}

void WindowHost::windowWillClose() {
    if (detached_)
        return;
    detached_ = true;
    loop_.windowWillClose(id_);
}

void WindowHost::windowDidResize(platform::PhysicalSize innerSize) {
    if (!detached_)
        loop_.windowEvent(id_, window_event::Resized{innerSize});
}

void WindowHost::windowDidMove(platform::PhysicalPosition position) {
    if (!detached_)
        loop_.windowEvent(id_, window_event::Moved{position});
}

void WindowHost::windowDidChangeFocus(bool focused) {
    if (!detached_)
        loop_.windowEvent(id_, window_event::Focused{focused});
}

void WindowHost::windowDidChangeScaleFactor(double scaleFactor, platform::PhysicalSize innerSize) {
    if (!detached_)
        loop_.windowEvent(id_, window_event::ScaleFactorChanged{scaleFactor, innerSize});
}

void WindowHost::windowDidChangeTheme(platform::Theme theme) {
    if (!detached_)
        loop_.windowEvent(id_, window_event::ThemeChanged{theme});
}

}  // namespace lexora::shell
