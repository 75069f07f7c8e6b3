/*
 * Builds the permission catalogue from two tables: the commands of each manifest, and the
 * permission ids in each default set. Every listed command yields one allow and one deny
 * permission, and the default sets are attached afterwards by manifest key. The tables are tied
 * together only by spelling, and the build does not compare them, so a renamed command must also
 * be changed in the default set that names it.
 */
#include "settings/permission_catalogue.h"

#include <algorithm>

namespace lexora::settings {
namespace {

// Works on its own copy, so the caller's command name keeps its underscores: set_as_app_menu comes
// back as set-as-app-menu, and popup comes back unchanged.
std::string hyphenated(std::string name) {
    std::replace(name.begin(), name.end(), '_', '-');
    return name;
}

// Gives one id per command, in the order given, so a set can be written in the spelling of the
// manifest lists: new and remove_at become allow-new and allow-remove-at.
std::vector<std::string> allowIds(const std::vector<std::string>& commands) {
    std::vector<std::string> ids;
    ids.reserve(commands.size());
    for (const std::string& command : commands)
        ids.push_back(allowPermissionId(command));
    return ids;
}

// The default sets, in their stored order. The menu and tray sets name every
// command of their manifest, in an order of their own (not byte order).
struct DefaultSetEntry {
    const char* manifestKey;
    std::vector<std::string> permissions;
};

// Returns a fresh table on each call, so the caller may move the id lists out of it. The ids under
// "core" are qualified by manifest key and end in the set name "default"; the other entries hold
// bare ids that belong to the manifest in their key. A set may be much shorter than its manifest:
// core:webview has 18 commands but only 4 ids here, with print and reparent among those left out.
std::vector<DefaultSetEntry> defaultSets() {
    return {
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
         allowIds({"new", "append", "prepend", "insert", "remove", "remove_at", "items", "get", "popup",
                   "create_default", "set_as_app_menu", "set_as_window_menu", "text", "set_text", "is_enabled",
                   "set_enabled", "set_accelerator", "set_as_windows_menu_for_nsapp",
                   "set_as_help_menu_for_nsapp", "is_checked", "set_checked", "set_icon"})},
        {"core:path",
         {"allow-resolve-directory", "allow-resolve", "allow-normalize", "allow-join", "allow-dirname",
          "allow-extname", "allow-basename", "allow-is-absolute"}},
        {"core:resources", {"allow-close"}},
        {"core:tray",
         allowIds({"new", "get_by_id", "remove_by_id", "set_icon", "set_menu", "set_tooltip", "set_title",
                   "set_visible", "set_temp_dir_path", "set_icon_as_template", "set_show_menu_on_left_click"})},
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
}

}  // namespace

// The default sets that are written out as ids depend on this exact form: remove_at gives
// allow-remove-at here and deny-remove-at from the function below.
std::string allowPermissionId(const std::string& command) { return "allow-" + hyphenated(command); }
std::string denyPermissionId(const std::string& command) { return "deny-" + hyphenated(command); }

const std::vector<ManifestCommands>& manifestCommandLists() {
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // reference. A command name may occur under several keys, as set_icon does under core:menu,
    // core:tray and core:window; each manifest has its own permissions, so the equal ids do not
    // clash.
    static const std::vector<ManifestCommands> lists = {
        {"core:app",
         {"app_hide", "app_show", "bundle_type", "default_window_icon", "fetch_data_store_identifiers", "identifier",
          "name", "register_listener", "remove_data_store", "remove_listener", "set_app_theme",
          "set_dock_visibility", "veska_version", "version"}},
        {"core:event", {"emit", "emit_to", "listen", "unlisten"}},
        {"core:image", {"from_bytes", "from_path", "new", "rgba", "size"}},
        {"core:menu",
         {"append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new", "popup", "prepend",
          "remove", "remove_at", "set_accelerator", "set_as_app_menu", "set_as_help_menu_for_nsapp",
          "set_as_window_menu", "set_as_windows_menu_for_nsapp", "set_checked", "set_enabled", "set_icon",
          "set_text", "text"}},
        {"core:path",
         {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"}},
        {"core:resources", {"close"}},
        {"core:tray",
         {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_menu",
          "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}},
        {"core:webview",
         {"clear_all_browsing_data", "create_webview", "create_webview_window", "get_all_webviews",
          "internal_toggle_devtools", "print", "reparent", "set_webview_auto_resize",
          "set_webview_background_color", "set_webview_focus", "set_webview_position", "set_webview_size",
          "set_webview_zoom", "webview_close", "webview_hide", "webview_position", "webview_show",
          "webview_size"}},
        {"core:window",
         {"available_monitors", "center", "close", "create", "current_monitor", "cursor_position", "destroy",
          "get_all_windows", "hide", "inner_position", "inner_size", "internal_toggle_maximize",
          "is_always_on_top", "is_closable", "is_decorated", "is_enabled", "is_focused", "is_fullscreen",
          "is_maximizable", "is_maximized", "is_minimizable", "is_minimized", "is_resizable", "is_visible",
          "maximize", "minimize", "monitor_from_point", "outer_position", "outer_size", "primary_monitor",
          "request_user_attention", "scale_factor", "set_always_on_bottom", "set_always_on_top",
          "set_background_color", "set_badge_count", "set_badge_label", "set_closable", "set_content_protected",
          "set_cursor_grab", "set_cursor_icon", "set_cursor_position", "set_cursor_visible", "set_decorations",
          "set_effects", "set_enabled", "set_focus", "set_focusable", "set_fullscreen", "set_icon",
          "set_ignore_cursor_events", "set_max_size", "set_maximizable", "set_min_size", "set_minimizable",
          "set_overlay_icon", "set_position", "set_progress_bar", "set_resizable", "set_shadow",
          "set_simple_fullscreen", "set_size", "set_size_constraints", "set_skip_taskbar", "set_theme",
          "set_title", "set_title_bar_style", "set_visible_on_all_workspaces", "show", "start_dragging",
          "start_resize_dragging", "theme", "title", "toggle_maximize", "unmaximize", "unminimize"}},
    };
    return lists;
}

PermissionCatalogue buildPermissionCatalogue() {
    PermissionCatalogue catalogue;
    // No command list carries the key "core", so this manifest has no permissions of its own and
    // receives only a default set, which refers to the sets of the other manifests.
    catalogue.emplace("core", Manifest{});
    for (const ManifestCommands& list : manifestCommandLists()) {
        Manifest& manifest = catalogue[list.manifestKey];
        for (const std::string& command : list.commands) {
            const std::string allowId = allowPermissionId(command);
            const std::string denyId = denyPermissionId(command);
            // The id is hyphenated but the command inside keeps its underscores: allow-remove-at
            // carries remove_at in the first list, and deny-remove-at carries it in the second.
            manifest.permissions.emplace(allowId, Permission{allowId, {command}, {}});
            manifest.permissions.emplace(denyId, Permission{denyId, {}, {command}});
        }
    }
    // Attaches each set to the manifest of the same key. Indexing with an unknown key would add a
    // new manifest instead of failing, so the keys of the two tables must match exactly.
    for (DefaultSetEntry& set : defaultSets())
        catalogue[set.manifestKey].defaultSet = PermissionSet{"default", std::move(set.permissions)};
    return catalogue;
}

}  // namespace lexora::settings
