#pragma once
// The page's context menu as the delegate wants it: the engine's entries
// the delegate refuses are taken out, Open Link follows the answer for a
// click on the link, and no separator is left loose.

#include <webkit2/webkit2.h>

#include "shell/platform/web_view.h"

namespace lexora::gtk {

// Trims the engine's `menu` for the hit `hit`; true when nothing is left
// (no menu at all).
bool trimContextMenu(WebKitContextMenu* menu, WebKitHitTestResult* hit, platform::WebViewDelegate& delegate);

}  // namespace lexora::gtk
