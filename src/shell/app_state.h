#pragma once
// The shared application state: one per process, owned by the application
// object and reached from everywhere through the application handle. It
// lives until the process ends.

#include <string>

#include "bridge/access_authority.h"
#include "groups/command_group_registry.h"
#include "settings/settings_bundle.h"
#include "shell/label_registry.h"
#include "shell/menu/menu_listeners.h"
#include "shell/menu/menu_registry.h"
#include "shell/window/page_event_listeners.h"
#include "shell/resource_table.h"
#include "shell/state_registry.h"
#include "shell/page/web_context_registry.h"

namespace lexora {

struct AppState {
    AppState(settings::SettingsBundle settingsBundle, std::string key, std::string script)
        : settings(std::move(settingsBundle)), invokeKey(std::move(key)), requestScript(std::move(script)) {}

    settings::SettingsBundle settings;
    std::string invokeKey;
    std::string requestScript;
    // Decides every command request; start-up builds it next to the settings.
    std::shared_ptr<bridge::AccessAuthority> authority;
    groups::CommandGroupRegistry commandGroups;
    StateRegistry state;
    // Window and web view labels to their objects.
    shell::LabelRegistry labels;
    // Application-wide and per-window menu-event listeners.
    shell::MenuListeners menuListeners;
    // Page-side listeners of window events (none can be added in this program).
    shell::PageEventListeners pageEventListeners;
    // The application's resource table, emptied before exit.
    shell::ResourceTable resources;
    // Every menu by id, and the application's menu.
    shell::MenuRegistry menus;
    // The web views' shared web contexts, by data-directory key.
    shell::WebContextRegistry webContexts;
};

}  // namespace lexora
