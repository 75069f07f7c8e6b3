#pragma once
// Builds the settings record and what travels with it.

#include <string>

#include "base/result.h"
#include "settings/settings_bundle.h"

namespace lexora::settings {

// The compiled-in texts the build parses; a build fails only when one of
// them does not parse.
struct CompiledInTexts {
    std::string siteUrl;
    std::string versionText;
};

// The texts this program is built with.
CompiledInTexts compiledInTexts();

// The window record of the main window.
WindowRecord mainWindowRecord();

// Builds the record on the calling thread (the settings thread), taking over
// the asset table.
Result<SettingsBundle> buildSettings(AssetTable assets, const CompiledInTexts& texts);

}  // namespace lexora::settings
