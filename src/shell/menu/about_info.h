#pragma once
// What the About item shows, and the About panel options it becomes. Only
// the name, the versions, the copyright, the credits and the icon reach the
// panel; the other fields are carried and not shown.

#include <optional>
#include <string>
#include <vector>

#include "settings/settings_bundle.h"
#include "shell/platform/application.h"

namespace lexora::shell {

struct AboutInfo {
    std::optional<std::string> name;
    std::optional<std::string> version;
    std::optional<std::string> shortVersion;
    std::optional<std::vector<std::string>> authors;
    std::optional<std::string> comments;
    std::optional<std::string> copyright;
    std::optional<std::string> license;
    std::optional<std::string> website;
    std::optional<std::string> websiteLabel;
    std::optional<std::string> credits;
    // 32x32 RGBA pixels, when there is an icon.
    const std::uint8_t* iconRgba = nullptr;
    bool operator==(const AboutInfo&) const = default;
};

// The About data of the default menu: the package name and version, the
// bundle copyright and publisher when the settings record sets them.
AboutInfo defaultAboutInfo(const settings::SettingsBundle& settings);

// One option for each shown field that is set.
platform::AboutPanelOptions aboutPanelOptions(const AboutInfo& about);

}  // namespace lexora::shell
