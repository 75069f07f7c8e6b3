#pragma once
// The settings record: every setting of the application, compiled in, built
// once at start-up and read-only afterwards.

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/url.h"
#include "settings/window_record.h"

namespace lexora::settings {

// A content security policy: a policy text, or directives with their sources.
using ContentSecurityPolicy = std::variant<std::string, std::map<std::string, std::vector<std::string>>>;

struct AssetSchemeAccess {
    std::vector<std::string> allowedPaths;
    bool enabled = false;
};

struct BrownfieldPattern {};
struct IsolationPattern {
    std::string directory;
};
using BridgePattern = std::variant<BrownfieldPattern, IsolationPattern>;

struct SecuritySettings {
    std::optional<ContentSecurityPolicy> contentSecurityPolicy;
    std::optional<ContentSecurityPolicy> developmentContentSecurityPolicy;
    bool freezePrototype = false;
    // `false`, `true`, or the directives whose header may be modified.
    std::variant<bool, std::vector<std::string>> assetHeaderModification = false;
    AssetSchemeAccess assetSchemeAccess;
    BridgePattern pattern = BrownfieldPattern{};
    std::vector<nlohmann::json> capabilities;  // none exists
    std::optional<std::map<std::string, std::string>> extraResponseHeaders;
};

struct TrayIcon {};

struct AppSettings {
    std::vector<WindowRecord> windows;
    SecuritySettings security;
    std::optional<TrayIcon> trayIcon;
    bool globalBridgeApi = false;
    bool macOSPrivateApi = false;
    bool enableGtkAppId = false;
};

// Where the frontend comes from: a URL, a directory or a list of files.
struct FrontendDirectory {
    std::string path;
};
struct FrontendFiles {
    std::vector<std::string> files;
};
using FrontendLocation = std::variant<Url, FrontendDirectory, FrontendFiles>;

struct BuildSettings {
    std::optional<Url> developmentUrl;
    std::optional<FrontendLocation> frontendLocation;
    std::optional<std::string> runner;
    std::optional<std::string> beforeDevCommand;
    std::optional<std::string> beforeBuildCommand;
    std::optional<std::string> beforeBundleCommand;
    std::vector<std::string> features;
    std::vector<std::string> additionalWatchFolders;
    bool removeUnusedCommands = false;
};

struct PackagingSettings {
    std::vector<std::string> iconFiles;
    std::optional<std::string> publisher;
    std::optional<std::string> copyright;
};

struct SettingsRecord {
    std::optional<std::string> productName;
    std::optional<std::string> version;
    std::string identifier;
    std::optional<std::string> mainBinaryName;
    std::optional<std::string> schemaReference;
    AppSettings app;
    BuildSettings build;
    PackagingSettings bundle;
    std::map<std::string, nlohmann::json> commandGroupSettings;
};

}  // namespace lexora::settings
