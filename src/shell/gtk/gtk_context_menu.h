#pragma once
// The page's context menu as the delegate plans it: the engine's entries
// go to the delegate as data, and each entry is kept, removed or made to
// hand its link to the desktop as the plan says.

#include <webkit2/webkit2.h>

#include "shell/platform/web_view.h"

namespace lexora::gtk {

// Applies the delegate's plan to the engine's `menu` for the hit `hit`;
// true when nothing is left (no menu at all).
bool applyContextMenuPlan(WebKitContextMenu* menu, WebKitHitTestResult* hit, platform::WebViewDelegate& delegate);

}  // namespace lexora::gtk
