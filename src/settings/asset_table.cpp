/*
 * Finds content by its exact path and points into the table's own storage.
 */
#include "settings/asset_table.h"

namespace lexora::settings {

const std::vector<std::uint8_t>* AssetTable::find(std::string_view path) const {
    const auto found = assets_.find(path);
    return found == assets_.end() ? nullptr : &found->second;
}

}  // namespace lexora::settings
