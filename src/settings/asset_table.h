#pragma once
// The embedded asset table. The application carries no page assets of its
// own, so all three parts are empty and every lookup finds nothing.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexora::settings {

class AssetTable {
public:
    AssetTable() = default;

    // The content stored under a path, if any.
    const std::vector<std::uint8_t>* find(std::string_view path) const;

    const std::vector<std::string>& globalHashes() const { return globalHashes_; }
    const std::map<std::string, std::vector<std::string>, std::less<>>& pageHashes() const { return pageHashes_; }
    bool empty() const { return assets_.empty(); }

private:
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> assets_;
    std::vector<std::string> globalHashes_;
    std::map<std::string, std::vector<std::string>, std::less<>> pageHashes_;
};

}  // namespace lexora::settings
