/*
 * Pins the content of the permission catalogue that buildPermissionCatalogue returns. Each test
 * builds its own copy and looks at it from another side: the counts per manifest, the rule that
 * derives permission identifiers from command names, the order in which permissions are stored,
 * and the exact default sets. The naming test takes its expectations from manifestCommandLists,
 * while the others use literal tables, so a change to the commands or default sets has to be
 * repeated here.
 */
#include "settings/permission_catalogue.h"

#include <gtest/gtest.h>

#include <set>

namespace lexora::settings {
namespace {

TEST(PermissionCatalogue, HoldsTenManifestsWithTheirPermissionCounts) {
    const PermissionCatalogue catalogue = buildPermissionCatalogue();
    struct Case {
        const char* manifest;
        std::size_t permissions;
        std::size_t defaultSetSize;
    };
    // Each command yields an allow and a deny permission, so the counts are even: 28 for core:app
    // means 14 commands. The core manifest has no permissions of its own, only a default set
    // naming the nine others.
    const Case cases[] = {
        {"core", 0, 9},         {"core:app", 28, 7},    {"core:event", 8, 4},
        {"core:image", 10, 5},  {"core:menu", 44, 22},  {"core:path", 16, 8},
        {"core:resources", 2, 1}, {"core:tray", 22, 11}, {"core:webview", 36, 4},
        {"core:window", 152, 26},
    };
    // With equal sizes, and every listed manifest found below, there can be no manifest beyond the
    // table.
    ASSERT_EQ(catalogue.size(), std::size(cases));
    std::size_t total = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.manifest);
        const auto found = catalogue.find(c.manifest);
        // Must stop the test on failure, since the next lines dereference the iterator.
        ASSERT_NE(found, catalogue.end());
        EXPECT_EQ(found->second.permissions.size(), c.permissions);
        ASSERT_TRUE(found->second.defaultSet.has_value());
        EXPECT_EQ(found->second.defaultSet->identifier, "default");
        EXPECT_EQ(found->second.defaultSet->permissions.size(), c.defaultSetSize);
        total += found->second.permissions.size();
    }
    // The sum of the table's second column, that is 159 commands with two permissions each.
    EXPECT_EQ(total, 318u);
}

TEST(PermissionCatalogue, EveryPermissionFollowsTheNamingRule) {
    const PermissionCatalogue catalogue = buildPermissionCatalogue();
    for (const ManifestCommands& list : manifestCommandLists()) {
        SCOPED_TRACE(list.manifestKey);
        const Manifest& manifest = catalogue.at(list.manifestKey);
        std::set<std::string> expected;
        for (const std::string& command : list.commands) {
            // Only the identifier gets hyphens; the command inside the permission keeps its
            // underscores. So set_title is allowed by allow-set-title, whose commandsAllowed still
            // says set_title.
            std::string hyphens = command;
            for (char& c : hyphens)
                if (c == '_')
                    c = '-';
            // If the permission is missing, at throws, which GoogleTest reports as a failure of
            // this test.
            const Permission& allow = manifest.permissions.at("allow-" + hyphens);
            EXPECT_EQ(allow.identifier, "allow-" + hyphens);
            EXPECT_EQ(allow.commandsAllowed, std::vector<std::string>{command});
            EXPECT_TRUE(allow.commandsDenied.empty());
            const Permission& deny = manifest.permissions.at("deny-" + hyphens);
            EXPECT_TRUE(deny.commandsAllowed.empty());
            EXPECT_EQ(deny.commandsDenied, std::vector<std::string>{command});
            expected.insert("allow-" + hyphens);
            expected.insert("deny-" + hyphens);
        }
        // Every expected identifier was found above, so equal sizes prove that the manifest holds
        // no others. The set counts an identifier once even if it was inserted twice.
        EXPECT_EQ(manifest.permissions.size(), expected.size());
    }
    EXPECT_EQ(allowPermissionId("set_title"), "allow-set-title");
    EXPECT_EQ(denyPermissionId("set_title"), "deny-set-title");
}

TEST(PermissionCatalogue, StoresPermissionsInByteOrderAllowFirst) {
    const PermissionCatalogue catalogue = buildPermissionCatalogue();
    const Manifest& window = catalogue.at("core:window");
    std::vector<std::string> ids;
    for (const auto& [id, permission] : window.permissions)
        ids.push_back(id);
    // The identifiers were collected in the container's own iteration order, so this checks the
    // stored order itself and not a sorted copy.
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(ids.front(), "allow-available-monitors");
    // The 152 entries are 76 commands twice. Since "allow-" sorts before "deny-", the allows fill
    // indexes 0 to 75 and the denies 76 to 151.
    EXPECT_EQ(ids[151], "deny-unminimize");
    EXPECT_EQ(ids[75], "allow-unminimize");
    EXPECT_EQ(ids[76], "deny-available-monitors");
}

TEST(PermissionCatalogue, DefaultSetsKeepTheirStoredOrder) {
    const PermissionCatalogue catalogue = buildPermissionCatalogue();
    struct Case {
        const char* manifest;
        std::vector<std::string> permissions;
    };
    // Entries of core have the form manifest:default and refer to another manifest's default set;
    // the other manifests list bare permission identifiers.
    const Case cases[] = {
        {"core",
         {"core:path:default", "core:event:default", "core:window:default", "core:webview:default",
          "core:app:default", "core:image:default", "core:resources:default", "core:menu:default",
          "core:tray:default"}},
        {"core:app",
         {"allow-version", "allow-name", "allow-veska-version", "allow-identifier", "allow-bundle-type",
          "allow-register-listener", "allow-remove-listener"}},
        {"core:event", {"allow-listen", "allow-unlisten", "allow-emit", "allow-emit-to"}},
        {"core:image", {"allow-new", "allow-from-bytes", "allow-from-path", "allow-rgba", "allow-size"}},
        {"core:menu",
         {"allow-new", "allow-append", "allow-prepend", "allow-insert", "allow-remove", "allow-remove-at",
          "allow-items", "allow-get", "allow-popup", "allow-create-default", "allow-set-as-app-menu",
          "allow-set-as-window-menu", "allow-text", "allow-set-text", "allow-is-enabled", "allow-set-enabled",
          "allow-set-accelerator", "allow-set-as-windows-menu-for-nsapp", "allow-set-as-help-menu-for-nsapp",
          "allow-is-checked", "allow-set-checked", "allow-set-icon"}},
        {"core:path",
         {"allow-resolve-directory", "allow-resolve", "allow-normalize", "allow-join", "allow-dirname",
          "allow-extname", "allow-basename", "allow-is-absolute"}},
        {"core:resources", {"allow-close"}},
        {"core:tray",
         {"allow-new", "allow-get-by-id", "allow-remove-by-id", "allow-set-icon", "allow-set-menu",
          "allow-set-tooltip", "allow-set-title", "allow-set-visible", "allow-set-temp-dir-path",
          "allow-set-icon-as-template", "allow-set-show-menu-on-left-click"}},
        {"core:webview",
         {"allow-get-all-webviews", "allow-webview-position", "allow-webview-size",
          "allow-internal-toggle-devtools"}},
        {"core:window",
         {"allow-get-all-windows", "allow-scale-factor", "allow-inner-position", "allow-outer-position",
          "allow-inner-size", "allow-outer-size", "allow-is-fullscreen", "allow-is-minimized",
          "allow-is-maximized", "allow-is-focused", "allow-is-decorated", "allow-is-resizable",
          "allow-is-maximizable", "allow-is-minimizable", "allow-is-closable", "allow-is-visible",
          "allow-is-enabled", "allow-title", "allow-current-monitor", "allow-primary-monitor",
          "allow-monitor-from-point", "allow-available-monitors", "allow-cursor-position", "allow-theme",
          "allow-is-always-on-top", "allow-internal-toggle-maximize"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.manifest);
        // Vectors compare element by element, so the order counts as well: core:app must start
        // with allow-version and then allow-name, which is not alphabetical.
        EXPECT_EQ(catalogue.at(c.manifest).defaultSet->permissions, c.permissions);
    }
}

}  // namespace
}  // namespace lexora::settings
