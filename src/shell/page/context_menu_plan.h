#pragma once
// The page's context menu: which of the engine's entries stay, which go,
// and which hand their link to the desktop, with the separators folded as
// in every other menu.

#include <functional>
#include <vector>

#include "shell/platform/web_view.h"

namespace lexora::shell {

// Whether an entry stays, by what it is (contextMenuEntryKept, and what the
// page shows).
using ContextMenuEntryCheck = std::function<bool(platform::ContextMenuEntry entry)>;
// The answer for a navigation (decidePolicyForNavigationAction).
using NavigationDecision = std::function<platform::NavigationPolicy(const platform::NavigationAction& action)>;

// One change per entry of `items`. An entry the check refuses goes. Open
// Link is the user's choice, as a click on the link is (the engine's own
// entry navigates without a user gesture): its link is decided as a click
// in the main frame; on Cancel the entry goes, on OpenExternally it hands
// the link to the desktop. Then every separator left first, last or next
// to another goes.
std::vector<platform::ContextMenuChange> contextMenuPlan(const std::vector<platform::ContextMenuItem>& items,
                                                         const ContextMenuEntryCheck& keeps,
                                                         const NavigationDecision& decide);

}  // namespace lexora::shell
