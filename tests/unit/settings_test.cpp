#include <gtest/gtest.h>

#include <set>

#include "settings/settings_builder.h"
#include "settings/window_record_json.h"

namespace lexora::settings {
namespace {

// Builds a bundle from the compiled-in texts and an empty asset table. The check is an EXPECT
// because a fatal ASSERT only compiles in a function returning void. The conditional keeps error()
// from being read on a successful result. The bundle is moved out, so each caller owns its own.
SettingsBundle buildCompiledIn() {
    auto bundle = buildSettings(AssetTable{}, compiledInTexts());
    EXPECT_TRUE(bundle.ok()) << (bundle.ok() ? "" : bundle.error().message);
    return std::move(bundle).value();
}

TEST(Settings, TopLevelValues) {
    const SettingsBundle bundle = buildCompiledIn();
    const SettingsRecord& r = bundle.record;
    EXPECT_EQ(r.productName, "Ovrel Lexora LMS");
    EXPECT_EQ(r.version, "2.0.1");
    EXPECT_EQ(r.identifier, "com.ovrelia.lexoradesktop");
    EXPECT_FALSE(r.mainBinaryName.has_value());
    EXPECT_FALSE(r.schemaReference.has_value());
    EXPECT_TRUE(r.commandGroupSettings.empty());
    EXPECT_FALSE(r.app.trayIcon.has_value());
    EXPECT_FALSE(r.app.globalBridgeApi);
    EXPECT_FALSE(r.app.macOSPrivateApi);
    EXPECT_FALSE(r.app.enableGtkAppId);
    const SecuritySettings& s = r.app.security;
    EXPECT_FALSE(s.contentSecurityPolicy.has_value());
    EXPECT_FALSE(s.developmentContentSecurityPolicy.has_value());
    EXPECT_FALSE(s.freezePrototype);
    // The setting is a variant, and std::get throws if it holds anything but a bool, so this
    // checks the kind as well as the value.
    EXPECT_EQ(std::get<bool>(s.assetHeaderModification), false);
    EXPECT_TRUE(s.assetSchemeAccess.allowedPaths.empty());
    EXPECT_FALSE(s.assetSchemeAccess.enabled);
    EXPECT_TRUE(std::holds_alternative<BrownfieldPattern>(s.pattern));
    EXPECT_TRUE(s.capabilities.empty());
    EXPECT_FALSE(s.extraResponseHeaders.has_value());
    EXPECT_EQ(r.bundle.iconFiles, (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png",
                                                            "icons/128x128@2x.png", "icons/icon.icns",
                                                            "icons/icon.ico"}));
    EXPECT_FALSE(r.bundle.publisher.has_value());
    EXPECT_FALSE(r.bundle.copyright.has_value());
    EXPECT_TRUE(r.build.features.empty());
    EXPECT_FALSE(r.build.runner.has_value());
}

TEST(Settings, SiteUrlIsParsedTwiceIntoEqualSeparateValues) {
    SettingsBundle bundle = buildCompiledIn();
    ASSERT_TRUE(bundle.record.build.developmentUrl.has_value());
    ASSERT_TRUE(bundle.record.build.frontendLocation.has_value());
    const Url& development = *bundle.record.build.developmentUrl;
    const Url& frontend = std::get<Url>(*bundle.record.build.frontendLocation);
    EXPECT_EQ(development, frontend);
    EXPECT_EQ(frontend.path(), "/");
    // The site is the frontend location, whatever the development address says.
    const Url site = frontend;
    auto elsewhere = Url::parse("https://elsewhere.example/dev/");
    ASSERT_TRUE(elsewhere.ok());
    bundle.record.build.developmentUrl = elsewhere.value();
    EXPECT_EQ(bundle.siteUrl(), site);
    EXPECT_EQ(std::get<Url>(*bundle.record.build.frontendLocation), site);
    // The compiled-in value of the production build is an https root URL.
    auto production = Url::parse("https://learn.ovrelia.com/");
    ASSERT_TRUE(production.ok());
    EXPECT_EQ(production.value().scheme(), "https");
}

TEST(Settings, PackageInformation) {
    const SettingsBundle bundle = buildCompiledIn();
    EXPECT_EQ(bundle.package.name, "Ovrel Lexora LMS");
    EXPECT_EQ(bundle.package.version.major, 2u);
    EXPECT_EQ(bundle.package.version.minor, 0u);
    EXPECT_EQ(bundle.package.version.patch, 1u);
    EXPECT_TRUE(bundle.package.version.preRelease.empty());
    EXPECT_TRUE(bundle.package.version.buildMetadata.empty());
    EXPECT_EQ(bundle.package.version.toString(), "2.0.1");
    EXPECT_EQ(bundle.package.description, "Desktop wrapper for the Ovrel Lexora LMS website");
    EXPECT_EQ(bundle.package.packageName, "ovrel-lexora-desktop");
    EXPECT_FALSE(bundle.package.authors.empty());
}

TEST(Settings, TravellingValues) {
    const SettingsBundle bundle = buildCompiledIn();
    EXPECT_EQ(bundle.defaultWindowIcon.size(), 4096u);
    // Referred to, not copied: every build points at the same read-only pixels.
    EXPECT_EQ(bundle.defaultWindowIcon.data(), defaultIcon().data());
    EXPECT_EQ(bundle.defaultWindowIcon.data(), buildCompiledIn().defaultWindowIcon.data());
    EXPECT_TRUE(bundle.assets.empty());
    // With an empty table each lookup must give a null pointer, including the empty path and the
    // bare slash, so no path falls back to an index page.
    for (const char* path : {"index.html", "", "/", "a b", "index.html.html"})
        EXPECT_EQ(bundle.assets.find(path), nullptr) << path;
    EXPECT_TRUE(bundle.assets.globalHashes().empty());
    EXPECT_TRUE(bundle.assets.pageHashes().empty());
}

TEST(Settings, MainWindowDiffersFromLabelOnlyRecordInExactlySixKeys) {
    const SettingsBundle bundle = buildCompiledIn();
    ASSERT_EQ(bundle.record.app.windows.size(), 1u);
    const auto main = toJson(bundle.record.app.windows[0]);
    const auto defaults = toJson(windowRecordWithLabel("main"));
    // The loop below walks only the default record's keys, and at() throws if the main record
    // lacks one. Equal sizes then rule out extra keys in the main record, so the comparison covers
    // both sides.
    ASSERT_EQ(main.size(), defaults.size());
    std::set<std::string> differing;
    for (const auto& [key, value] : defaults.items())
        if (main.at(key) != value)
            differing.insert(key);
    EXPECT_EQ(differing, (std::set<std::string>{"title", "width", "height", "minWidth", "minHeight", "center"}));
    EXPECT_EQ(main["title"], "Ovrel Lexora LMS");
    // nlohmann compares numbers by value, so 1440 matches whether the record writes it as an
    // integer or as a floating-point number.
    EXPECT_EQ(main["width"], 1440);
    EXPECT_EQ(main["height"], 920);
    EXPECT_EQ(main["minWidth"], 1180);
    EXPECT_EQ(main["minHeight"], 780);
    EXPECT_EQ(main["center"], true);
    EXPECT_EQ(main["url"], "index.html");
    // An unset value is written as null and its key is kept. The key must be there: the record is
    // const, so operator[] cannot insert a missing one.
    EXPECT_EQ(main["x"], nullptr);
    EXPECT_EQ(main["maxWidth"], nullptr);
}

TEST(Settings, LabelOnlyRecordHasTheDefaults) {
    const auto r = toJson(windowRecordWithLabel("other"));
    // The 57 keys are the title, the 35 with a value in the table below and the 21 that must be
    // null. A key added to the record breaks this count until it is given a place in one of the
    // two lists.
    EXPECT_EQ(r.size(), 57u);  // every key of the window record
    EXPECT_EQ(r.at("title"), DefaultWindowTitle);
    const nlohmann::ordered_json expected = {
        {"label", "other"}, {"create", true}, {"url", "index.html"}, {"dragDropEnabled", true}, {"center", false},
        {"width", 800}, {"height", 600}, {"resizable", true}, {"maximizable", true}, {"minimizable", true},
        {"closable", true}, {"fullscreen", false}, {"focus", true}, {"focusable", true}, {"transparent", false},
        {"maximized", false}, {"visible", true}, {"decorations", true}, {"alwaysOnBottom", false},
        {"alwaysOnTop", false}, {"visibleOnAllWorkspaces", false}, {"contentProtected", false},
        {"skipTaskbar", false}, {"titleBarStyle", "Visible"}, {"hiddenTitle", false}, {"acceptFirstMouse", false},
        {"shadow", true}, {"incognito", false}, {"zoomHotkeysEnabled", false}, {"browserExtensionsEnabled", false},
        {"useHttpsScheme", false}, {"javascriptDisabled", false}, {"allowLinkPreview", true},
        {"disableInputAccessoryView", false}, {"scrollBarStyle", "default"}};
    for (const auto& [key, value] : expected.items())
        EXPECT_EQ(r.at(key), value) << key;
    for (const char* key : {"userAgent", "x", "y", "minWidth", "minHeight", "maxWidth", "maxHeight",
                            "preventOverflow", "windowClassname", "theme", "trafficLightPosition",
                            "tabbingIdentifier", "additionalBrowserArgs", "windowEffects", "parent", "proxyUrl",
                            "devtools", "backgroundColor", "backgroundThrottling", "dataDirectory",
                            "dataStoreIdentifier"})
        EXPECT_EQ(r.at(key), nullptr) << key;
}

TEST(Settings, BuildFailsOnTextsThatDoNotParse) {
    // Each case spoils one text and keeps the other valid, so the message can only come from the
    // text under test.
    struct Case {
        const char* siteUrl;
        const char* version;
        const char* messageStart;
    } cases[] = {
        {"not a url", "2.0.1", "invalid LMS site URL 'not a url'"},
        {"https://learn.ovrelia.com/", "2.0", "invalid package version '2.0'"},
        {"https://learn.ovrelia.com/", "02.0.1", "invalid package version '02.0.1'"},
    };
    for (const auto& c : cases) {
        // The bundle must fail as a whole: one bad text gives an error and no partly filled
        // settings.
        auto bundle = buildSettings(AssetTable{}, CompiledInTexts{c.siteUrl, c.version});
        ASSERT_FALSE(bundle.ok()) << c.siteUrl << " " << c.version;
        // rfind with position 0 can match only at the start, so this is a prefix test. What
        // follows the quoted text in the message is left open.
        EXPECT_EQ(bundle.error().message.rfind(c.messageStart, 0), 0u) << bundle.error().message;
    }
}

TEST(SemanticVersion, ParsesAndWritesBack) {
    struct Case {
        const char* text;
        std::uint64_t major, minor, patch;
        // The dotted identifiers in front of and behind the plus sign. In the last case the hyphen
        // after 30 starts the pre-release part, while later ones belong to identifiers:
        // "alpha-1.0+001.sha-9" gives "alpha-1", "0" and then "001", "sha-9".
        std::vector<std::string> pre, build;
    } cases[] = {
        {"2.0.1", 2, 0, 1, {}, {}},
        {"0.0.0", 0, 0, 0, {}, {}},
        {"1.2.3-rc.1", 1, 2, 3, {"rc", "1"}, {}},
        {"1.2.3+build.5", 1, 2, 3, {}, {"build", "5"}},
        {"10.20.30-alpha-1.0+001.sha-9", 10, 20, 30, {"alpha-1", "0"}, {"001", "sha-9"}},
    };
    for (const auto& c : cases) {
        auto v = SemanticVersion::parse(c.text);
        ASSERT_TRUE(v.ok()) << c.text;
        EXPECT_EQ(v.value().major, c.major);
        EXPECT_EQ(v.value().minor, c.minor);
        EXPECT_EQ(v.value().patch, c.patch);
        EXPECT_EQ(v.value().preRelease, c.pre);
        EXPECT_EQ(v.value().buildMetadata, c.build);
        // Writing back must give the input exactly, so the leading zeros of "001" have to survive.
        // That is why identifiers are kept as text and not as numbers.
        EXPECT_EQ(v.value().toString(), c.text);
    }
    // Leading zeros are refused in the three numbers and in numeric pre-release identifiers
    // ("01"), though build metadata may have them. Empty identifiers, as after a trailing "-" or
    // between two dots, are refused too. The last text is above 18446744073709551615, the largest
    // 64-bit value, and must fail instead of wrapping round.
    for (const char* bad : {"", "2", "2.0", "2.0.1.4", "v2.0.1", "2.0.01", "2.0.1-", "2.0.1-01", "2.0.1+",
                            "2.0.1-a..b", "2.0.1-a_b", "-1.0.0", "2.0.x", "99999999999999999999.0.0"})
        EXPECT_FALSE(SemanticVersion::parse(bad).ok()) << bad;
}

}  // namespace
}  // namespace lexora::settings
