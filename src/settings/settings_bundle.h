#pragma once
// The settings record with everything that travels with it, built as one
// value on the settings thread and handed to the main thread.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "settings/asset_table.h"
#include "settings/default_icon.h"
#include "settings/package_info.h"
#include "settings/settings_record.h"

namespace lexora::settings {

struct SettingsBundle {
    SettingsRecord record;
    PackageInfo package;
    std::span<const std::uint8_t, DefaultIconBytes> defaultWindowIcon;
    AssetTable assets;

    // The LMS site's base URL (the frontend location).
    const Url& siteUrl() const;
};

}  // namespace lexora::settings
