#pragma once
// The page's context menu: which of the engine's entries stay, which go,
// and which become Open Link in Browser, with the separators folded as in
// every other menu.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/platform/web_view.h"

namespace lexora::shell {

// Whether an entry stays, by what it is (contextMenuEntryKept, and what the
// page shows).
using ContextMenuEntryCheck = std::function<bool(platform::ContextMenuEntry entry)>;

// What the Open Link entry would do with a link, decided as the user's
// click on it in the main frame, without doing it.
enum class LinkOpening { Loads, Launches, Nothing };
using LinkOpeningCheck = std::function<LinkOpening(const std::string& link)>;

// One change per entry of `items`. Open Link in New Window becomes Open Link
// in Browser for a web address that may be handed on (and for a link the
// backend does not name: the core decides when it is chosen); any other
// entry the check refuses goes. Open Link stays when it loads or launches
// its link and goes when it would do nothing. Then every separator left
// first, last or next to another goes.
std::vector<platform::ContextMenuChange> contextMenuPlan(const std::vector<platform::ContextMenuItem>& items,
                                                         const ContextMenuEntryCheck& keeps,
                                                         const LinkOpeningCheck& opening);

}  // namespace lexora::shell
