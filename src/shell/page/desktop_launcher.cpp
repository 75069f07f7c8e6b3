#include "shell/page/desktop_launcher.h"

#include "shell/page/notice_address.h"

namespace lexora::shell {

void DesktopLauncher::launch(const std::string& url) {
    if (view_ == nullptr || !isAddressToLaunch(url))
        return;
    if (view_->launch(url))
        return;
    // Told in place of what the press told before, and nothing the press
    // brings later takes its place.
    presses_.told();
    notices_.show(Refusal::NoDesktopHandler, url);
}

}  // namespace lexora::shell
