#pragma once
// The page's context menu as the delegate wants it: the engine's entries
// the delegate refuses are taken out, Open Link follows the answer for a
// click on the link, and no separator is left loose.

#include <memory>
#include <string>

#include <webkit2/webkit2.h>

#include "shell/platform/web_view.h"

namespace lexora::gtk {

// The link of the last Open Link the user chose; empty when none is waiting
// for the engine to act on it.
using ChosenOpenLink = std::shared_ptr<std::string>;

// Trims the engine's `menu` for the hit `hit`; true when nothing is left
// (no menu at all). When the user chooses the engine's Open Link, its link
// goes into `chosen` first: the engine opens a link aimed at a new window
// by asking for one, and that request is the user's choice.
bool trimContextMenu(WebKitContextMenu* menu, WebKitHitTestResult* hit, platform::WebViewDelegate& delegate,
                     const ChosenOpenLink& chosen);

}  // namespace lexora::gtk
