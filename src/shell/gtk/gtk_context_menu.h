#pragma once
// The page's context menu as the UI client plans it: the engine's entries
// go to it as data, and each entry is kept, removed or made Open Link in
// Browser as the plan says.

#include <memory>
#include <string>

#include <webkit2/webkit2.h>

#include "shell/platform/web_view_clients.h"

namespace lexora::gtk {

// The link of the last Open Link (or Open Link in Browser) the user chose,
// with the origin the engine's request for it is to be reported with; an
// empty link when none is waiting for the engine to act on it.
struct ChosenLink {
    std::string link;
    platform::NavigationOrigin origin = platform::NavigationOrigin::Page;
};
using ChosenOpenLink = std::shared_ptr<ChosenLink>;

// Applies the UI client's plan to the engine's `menu` for the hit `hit`;
// true when nothing is left (no menu at all). When the user chooses the
// engine's Open Link or Open Link in Browser, its link goes into `chosen`
// first: the engine follows the link, or asks for a new window for it, and
// that request is the user's choice.
bool applyContextMenuPlan(WebKitContextMenu* menu, WebKitHitTestResult* hit, platform::UiClient& ui,
                          const ChosenOpenLink& chosen);

}  // namespace lexora::gtk
