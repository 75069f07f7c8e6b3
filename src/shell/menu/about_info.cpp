#include "shell/menu/about_info.h"

namespace lexora::shell {

AboutInfo defaultAboutInfo(const settings::SettingsBundle& settings) {
    AboutInfo about;
    about.name = settings.package.name;
    about.version = settings.package.version.toString();
    about.copyright = settings.record.bundle.copyright;
    if (settings.record.bundle.publisher)
        about.authors = std::vector<std::string>{*settings.record.bundle.publisher};
    return about;
}

platform::AboutPanelOptions aboutPanelOptions(const AboutInfo& about) {
    platform::AboutPanelOptions options;
    options.applicationName = about.name;
    options.applicationVersion = about.version;
    options.version = about.shortVersion;
    options.copyright = about.copyright;
    options.iconRgba = about.iconRgba;
    options.credits = about.credits;
    return options;
}

}  // namespace lexora::shell
