#include "bridge/access_authority.h"

#include <gtest/gtest.h>

#include "base/wire_names.h"

namespace lexora::bridge {
namespace {

// EXPECT records a failure and lets the helper run on into value(), so pass only text that parses.
// ASSERT is no choice here, because it needs a function returning void.
Url url(const char* text) {
    auto parsed = Url::parse(text);
    EXPECT_TRUE(parsed.ok()) << text;
    return std::move(parsed).value();
}

RequestOrigin remoteOrigin(const char* text) { return RequestOrigin::remote(url(text)); }

// The two lists are alternatives: one matching window or webview pattern is enough. An empty list
// matches no label, so a grant with both lists empty never applies.
AccessGrant localGrant(std::vector<std::string> windows, std::vector<std::string> webviews) {
    return {ExecutionContext::local(), std::move(windows), std::move(webviews), std::nullopt};
}

// Only protocol and hostname are set; the pattern parts left out match anything. The webview list
// stays empty, so such a grant can match by window label alone.
AccessGrant remoteGrant(const char* hostname, std::vector<std::string> windows) {
    auto pattern = UrlPattern::compile({.protocol = "https", .hostname = hostname});
    EXPECT_TRUE(pattern.ok());
    return {ExecutionContext::remote(std::move(pattern).value()), std::move(windows), {}, std::nullopt};
}

std::unique_ptr<AccessAuthority> authorityWith(ResolvedAccess resolved) {
    auto built = AccessAuthority::build(settings::buildPermissionCatalogue(), std::move(resolved));
    EXPECT_TRUE(built.ok());
    return std::move(built).value();
}

TEST(AccessAuthority, TheBuiltAuthorityRefusesEveryCommand) {
    auto built = buildAccessAuthority();
    ASSERT_TRUE(built.ok());
    const AccessAuthority& authority = *built.value();
    EXPECT_EQ(authority.catalogue().size(), 10u);
    EXPECT_TRUE(authority.allowedCommands().empty());
    EXPECT_TRUE(authority.deniedCommands().empty());
    EXPECT_TRUE(authority.commandScopes().empty());
    EXPECT_TRUE(authority.globalScopes().empty());
    EXPECT_TRUE(authority.scopeCaches().empty());
    EXPECT_FALSE(authority.hasAppManifest());
    const std::string commands[] = {"plugin:webview|print", "plugin:webview|set_webview_zoom",
                              "plugin:window|internal_toggle_maximize", "plugin:" + std::string(wire::ChannelGroup) + "|fetch",
                              "plugin:", "plugin:window", "greet"};
    const RequestOrigin origins[] = {RequestOrigin::local(), remoteOrigin("https://elsewhere.example/")};
    for (const std::string& command : commands) {
        for (const RequestOrigin& origin : origins) {
            for (const char* label : {"main", "other", ""}) {
                SCOPED_TRACE(std::string(command) + " " + label);
                const auto lock = authority.lock();
                EXPECT_FALSE(authority.decide(command, label, label, origin).has_value());
            }
        }
    }
}

TEST(AccessAuthority, GateChecksPluginCommandsButNeverTheChannelFetch) {
    auto built = buildAccessAuthority();
    ASSERT_TRUE(built.ok());
    const AccessAuthority& authority = *built.value();
    struct Case {
        std::string command;
        Checked checked;
    };
    const Case cases[] = {
        {"plugin:" + std::string(wire::ChannelGroup) + "|fetch", Checked::No},
        {"plugin:" + std::string(wire::ChannelGroup) + "|fetc", Checked::Yes},
        {"plugin:" + std::string(wire::ChannelGroup) + "|fetch ", Checked::Yes},
        {"plugin:__veska_CHANNEL__|fetch", Checked::Yes},
        {"plugin:webview|print", Checked::Yes},
        {"plugin:", Checked::Yes},
        {"plugin:window", Checked::Yes},
        {"PLUGIN:window|x", Checked::No},
        {"Plugin:window|x", Checked::No},
        {"greet", Checked::No},
        {"", Checked::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(authority.gate(c.command), c.checked);
    }
    auto withManifest = authorityWith({.hasAppManifest = true});
    EXPECT_EQ(withManifest->gate("greet"), Checked::Yes);
    EXPECT_EQ(withManifest->gate("plugin:" + std::string(wire::ChannelGroup) + "|fetch"), Checked::No);
    EXPECT_EQ(refusalMessage("plugin:webview|print"), "Command plugin:webview|print not allowed by ACL");
}

TEST(AccessAuthority, DecidesFromHandMadeGrants) {
    ResolvedAccess resolved;
    resolved.allowedCommands["plugin:window|title"] = {localGrant({"main"}, {})};
    resolved.allowedCommands["plugin:window|empty"] = {localGrant({}, {})};
    // The first grant matches by window, the second by webview. With window "win-1" and webview
    // "viewer" both apply, giving 2; "win-12" gives 0 because ? stands for exactly one character.
    resolved.allowedCommands["plugin:window|glob"] = {localGrant({"win-?"}, {}), localGrant({}, {"view*"})};
    resolved.allowedCommands["plugin:window|remote"] = {remoteGrant("*.example.com", {"*"})};
    resolved.allowedCommands["plugin:window|both"] = {localGrant({"main"}, {}), localGrant({"*"}, {})};
    resolved.allowedCommands["plugin:window|denied"] = {localGrant({"*"}, {})};
    // This label matches no window in the table, and the command is still refused: a deny entry is
    // matched by origin, not by labels.
    resolved.deniedCommands["plugin:window|denied"] = {localGrant({"nomatch"}, {})};
    resolved.allowedCommands["plugin:window|denied-remote"] = {localGrant({"*"}, {})};
    // A deny for remote origins leaves local calls alone, so the local case below keeps its one
    // grant.
    resolved.deniedCommands["plugin:window|denied-remote"] = {remoteGrant("*", {"*"})};
    auto authority = authorityWith(std::move(resolved));

    const RequestOrigin local = RequestOrigin::local();
    const RequestOrigin remote = remoteOrigin("https://a.example.com/page");
    const RequestOrigin otherRemote = remoteOrigin("https://a.example.org/page");
    struct Case {
        const char* command;
        const char* window;
        const char* webview;
        // Points at the origins declared above, which must outlive the table.
        const RequestOrigin* origin;
        std::size_t grants;  // 0: refused
    };
    const Case cases[] = {
        {"plugin:window|title", "main", "x", &local, 1},
        {"plugin:window|title", "Main", "x", &local, 0},  // case significant
        {"plugin:window|title", "main2", "x", &local, 0}, // whole label
        {"plugin:window|title", "main", "x", &remote, 0}, // local never matches remote
        {"plugin:window|empty", "main", "main", &local, 0},
        {"plugin:window|glob", "win-1", "x", &local, 1},
        {"plugin:window|glob", "win-12", "x", &local, 0},
        {"plugin:window|glob", "x", "view-a", &local, 1},
        {"plugin:window|glob", "win-1", "viewer", &local, 2},
        {"plugin:window|remote", "main", "main", &remote, 1},
        {"plugin:window|remote", "main", "main", &otherRemote, 0},
        {"plugin:window|remote", "main", "main", &local, 0},  // remote never matches local
        {"plugin:window|both", "main", "main", &local, 2},
        {"plugin:window|denied", "main", "main", &local, 0},  // deny wins whatever its labels
        {"plugin:window|denied-remote", "main", "main", &local, 1},
        {"plugin:window|denied-remote", "main", "main", &remote, 0},
        {"plugin:window|unknown", "main", "main", &local, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.window + " " + c.webview);
        const auto decision = authority->decide(c.command, c.window, c.webview, *c.origin);
        // A refusal is an absent value, not an empty list, so presence is compared first and the
        // count is read only from a present decision.
        ASSERT_EQ(decision.has_value(), c.grants > 0);
        if (decision) {
            EXPECT_EQ(decision->size(), c.grants);
        }
    }
    // Kept grants come back in stored order.
    const auto both = authority->decide("plugin:window|glob", "win-1", "viewer", local);
    ASSERT_TRUE(both.has_value());
    EXPECT_EQ((*both)[0].windows, std::vector<std::string>{"win-?"});
    EXPECT_EQ((*both)[1].webviews, std::vector<std::string>{"view*"});
}

TEST(AccessAuthority, BuildsScopeCachesForEveryCommandScope) {
    ResolvedAccess resolved;
    // Scope 7 has content and scope 9 has none; both must get a cache, so the number of caches
    // follows the ids and not what the scopes hold.
    resolved.commandScopes[7] = Scope{{nlohmann::json("a")}, {}};
    resolved.commandScopes[9] = Scope{};
    auto authority = authorityWith(std::move(resolved));
    ASSERT_EQ(authority->scopeCaches().size(), 2u);
    EXPECT_TRUE(authority->scopeCaches().contains(7));
    // The cache starts empty although scope 7 itself allows "a": build creates the entry without
    // filling it.
    EXPECT_TRUE(authority->scopeCaches().at(7).allow.empty());
    EXPECT_TRUE(authority->globalScopeCache().allow.empty());
}

TEST(AccessAuthority, RefusesACatalogueWhoseDefaultSetNamesAMissingPermission) {
    settings::PermissionCatalogue catalogue = settings::buildPermissionCatalogue();
    // A bare name is looked up among the permissions of its own manifest, and core:app has no
    // allow-nothing.
    catalogue.at("core:app").defaultSet->permissions.push_back("allow-nothing");
    EXPECT_FALSE(AccessAuthority::build(std::move(catalogue), {}).ok());
    settings::PermissionCatalogue broken = settings::buildPermissionCatalogue();
    // The core set refers to the default sets of other manifests, so here it is the manifest
    // core:nothing that does not exist. A fresh catalogue is needed because the first was moved
    // into build.
    broken.at("core").defaultSet->permissions.push_back("core:nothing:default");
    EXPECT_FALSE(AccessAuthority::build(std::move(broken), {}).ok());
}

}  // namespace
}  // namespace lexora::bridge
