#include "shell/page/context_menu_plan.h"

#include <cstddef>

#include "shell/menu/separator_fold.h"
#include "shell/page/notice_address.h"

namespace lexora::shell {

std::vector<platform::ContextMenuChange> contextMenuPlan(const std::vector<platform::ContextMenuItem>& items,
                                                         const ContextMenuEntryCheck& keeps,
                                                         const LinkOpeningCheck& opening) {
    using platform::ContextMenuChange;
    using platform::ContextMenuEntry;
    std::vector<ContextMenuChange> plan(items.size(), ContextMenuChange::Keep);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const platform::ContextMenuItem& item = items[i];
        if (item.kind == platform::ContextMenuItemKind::Separator)
            continue;
        if (item.entry == ContextMenuEntry::OpenLinkInNewWindow) {
            plan[i] = !item.link || isWebAddressToHandOn(*item.link) ? ContextMenuChange::OpenInBrowser
                                                                     : ContextMenuChange::Remove;
            continue;
        }
        if (!keeps(item.entry)) {
            plan[i] = ContextMenuChange::Remove;
            continue;
        }
        if (item.entry == ContextMenuEntry::OpenLink && item.link && opening(*item.link) == LinkOpening::Nothing)
            plan[i] = ContextMenuChange::Remove;
    }
    // The entries left, by position, folded as every menu is.
    std::vector<std::size_t> left;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (plan[i] != ContextMenuChange::Remove)
            left.push_back(i);
    }
    const std::vector<std::size_t> before = left;
    foldSeparators(left, [&items](std::size_t i) { return items[i].kind == platform::ContextMenuItemKind::Separator; });
    std::size_t next = 0;
    for (std::size_t i : before) {
        if (next < left.size() && left[next] == i)
            ++next;
        else
            plan[i] = ContextMenuChange::Remove;
    }
    return plan;
}

}  // namespace lexora::shell
