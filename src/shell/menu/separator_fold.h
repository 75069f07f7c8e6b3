#pragma once
// The one rule for separators in every menu the application shows (the
// menu bar and the page's context menu): none first, none last, never two
// in a row.

#include <utility>
#include <vector>

namespace lexora::shell {

// Drops the separators of `items` (isSeparator(item) tells them) that would
// stand first, last or next to another; the rest keep their order.
template <typename Item, typename IsSeparator>
void foldSeparators(std::vector<Item>& items, IsSeparator isSeparator) {
    std::vector<Item> kept;
    bool lastWasSeparator = true;  // no separator at the top
    for (auto& item : items) {
        const bool separator = isSeparator(item);
        if (separator && lastWasSeparator)
            continue;
        lastWasSeparator = separator;
        kept.push_back(std::move(item));
    }
    if (!kept.empty() && isSeparator(kept.back()))
        kept.pop_back();
    items = std::move(kept);
}

}  // namespace lexora::shell
