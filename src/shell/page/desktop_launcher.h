#pragma once
// The one way the application hands an address to the desktop: a user's mail,
// phone or text-message link to the desktop's application for it, a web
// address to the desktop's web browser. Every failure is told the same way:
// the notice says that no application is set up for the address's scheme,
// with the address and Copy address.

#include <string>

#include "shell/page/press_attribution.h"
#include "shell/page/refusal_notice.h"
#include "shell/platform/web_view.h"

namespace lexora::shell {

class DesktopLauncher {
public:
    // Both outlive this object.
    DesktopLauncher(RefusalNotices& notices, PressAttribution& presses) : notices_(notices), presses_(presses) {}
    DesktopLauncher(const DesktopLauncher&) = delete;
    DesktopLauncher& operator=(const DesktopLauncher&) = delete;

    // The native web view; null once it is gone.
    void attach(platform::WebView* view) { view_ = view; }

    // Hands the address on (the caller decided that the user asked for it);
    // an address that may not be handed on (isAddressToLaunch) goes nowhere.
    void launch(const std::string& url);

private:
    RefusalNotices& notices_;
    PressAttribution& presses_;
    platform::WebView* view_ = nullptr;
};

}  // namespace lexora::shell
