/*
 * Assembles the settings bundle from compiled-in constants and two texts that have to be parsed,
 * the site URL and the version. The record is filled first, then moved into the bundle together
 * with the asset table, and the package information follows once the version has parsed. A text
 * that does not parse ends the build with an error quoting it.
 */
#include "settings/settings_builder.h"

#include "base/product_identity.h"
#include "settings/build_config.h"

namespace lexora::settings {
namespace {

constexpr const char* ProductName = product::name;
constexpr const char* BundleIdentifier = product::identifier;
constexpr const char* VersionText = product::version;
constexpr const char* Authors = "Ovrelia Learning Technologies";
constexpr const char* Description = "Desktop wrapper for the Ovrel Lexora LMS website";
constexpr const char* PackageName = "ovrel-lexora-desktop";

}  // namespace

CompiledInTexts compiledInTexts() { return CompiledInTexts{build_config::siteUrl, VersionText}; }

// Keys not set here keep the defaults of WindowRecord. The opening size of 1440 by 920 stays above
// the minimum of 1180 by 780.
WindowRecord mainWindowRecord() {
    WindowRecord record = windowRecordWithLabel("main");
    record.title = ProductName;
    record.width = 1440;
    record.height = 920;
    record.minWidth = 1180;
    record.minHeight = 780;
    record.center = true;
    return record;
}

// Requires a frontend location that holds a Url, as buildSettings stores it; a directory or file
// list would make std::get throw. The reference points into this bundle and must not outlive it.
const Url& SettingsBundle::siteUrl() const { return std::get<Url>(*record.build.frontendLocation); }

Result<SettingsBundle> buildSettings(AssetTable assets, const CompiledInTexts& texts) {
    SettingsRecord record;
    record.productName = ProductName;
    record.version = texts.versionText;
    record.identifier = BundleIdentifier;

    record.app.windows.push_back(mainWindowRecord());

    // Parsed twice on purpose: the development URL and the frontend location
    // are separate values that happen to be equal.
    auto developmentUrl = Url::parse(texts.siteUrl);
    if (!developmentUrl.ok())
        return makeError("invalid LMS site URL '" + texts.siteUrl + "': " + developmentUrl.error().message);
    auto frontendUrl = Url::parse(texts.siteUrl);
    if (!frontendUrl.ok())
        return makeError("invalid LMS site URL '" + texts.siteUrl + "': " + frontendUrl.error().message);

    record.bundle.iconFiles = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns",
                               "icons/icon.ico"};
    record.build.developmentUrl = std::move(developmentUrl).value();
    record.build.frontendLocation = FrontendLocation{std::move(frontendUrl).value()};

    // The local record is moved from here, so later steps read bundle.record instead. The package
    // information is a placeholder until the version has parsed.
    SettingsBundle bundle{std::move(record), PackageInfo{}, defaultIcon(), std::move(assets)};

    auto version = SemanticVersion::parse(texts.versionText);
    if (!version.ok())
        return makeError("invalid package version '" + texts.versionText + "': " + version.error().message);
    // The dereference relies on productName having been set at the top of this function.
    bundle.package = PackageInfo{*bundle.record.productName, std::move(version).value(), Authors, Description,
                                 PackageName};
    return bundle;
}

}  // namespace lexora::settings
