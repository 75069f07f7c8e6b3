#pragma once
// The page's context menu as the UI client plans it: the engine's entries
// go to it as data, and each entry is kept, removed or made to
// hand its link to the desktop as the plan says.

#include <memory>
#include <string>

#include <webkit2/webkit2.h>

#include "shell/platform/web_view_clients.h"

namespace lexora::gtk {

// The link of the last Open Link the user chose; empty when none is waiting
// for the engine to act on it.
using ChosenOpenLink = std::shared_ptr<std::string>;

// Applies the UI client's plan to the engine's `menu` for the hit `hit`;
// true when nothing is left (no menu at all). When the user chooses the
// engine's Open Link, its link goes into `chosen` first: the engine opens a
// link aimed at a new window by asking for one, and that request is the
// user's choice.
bool applyContextMenuPlan(WebKitContextMenu* menu, WebKitHitTestResult* hit, platform::UiClient& ui,
                          const ChosenOpenLink& chosen);

}  // namespace lexora::gtk
