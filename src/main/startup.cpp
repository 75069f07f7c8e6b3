#include "main/startup.h"

#include "bridge/access_authority.h"
#include "bridge/bridge_scripts.h"
#include "bridge/channel_data_queue.h"
#include "groups/builtin_groups.h"
#include "main/environment_record.h"
#include "main/fatal_report.h"
#include "main/second_launch.h"
#include "main/web_view_bridge.h"
#include "settings/settings_builder.h"
#include "shell/menu/app_menu.h"
#include "shell/application_layer.h"
#include "shell/menu/default_menu.h"
#include "shell/menu/menu_event_handler.h"

namespace lexora {
namespace {

constexpr const char* ShellFailurePrefix = "error while running veska application: ";
constexpr const char* SettingsPanicLine = "the generated Veska `Context` panicked during creation";

int shellFailure(const Error& error) { return reportStartupFailure(ShellFailurePrefix + error.message); }

void observe(const StartupDependencies& dependencies, StartupStep step, const AppState* state) {
    if (dependencies.observe)
        dependencies.observe(step, state);
}

}  // namespace

StartupDependencies productionDependencies(ApplicationFactory createApplication) {
    StartupDependencies dependencies;
    dependencies.buildSettings = [](settings::AssetTable assets) {
        return settings::buildSettings(std::move(assets), settings::compiledInTexts());
    };
    dependencies.createApplication = std::move(createApplication);
    return dependencies;
}

std::variant<std::unique_ptr<ApplicationObject>, int> buildApplication(int argc, char** argv,
                                                                       const StartupDependencies& dependencies) {
    // 1. The invoke key and the request script, before anything else.
    auto invokeKey = bridge::makeInvokeKey(dependencies.entropy);
    if (!invokeKey.ok())
        return reportStartupFailure("failed to make the invoke key: " + invokeKey.error().message);
    std::string requestScript = bridge::renderRequestScript(invokeKey.value());
    observe(dependencies, StartupStep::InvokeKeyMade, nullptr);

    // 2-4. The settings record, built on its own thread from the (empty)
    // embedded asset table.
    auto outcome = buildSettingsOnThread(settings::AssetTable{}, dependencies.buildSettings, dependencies.createThread);
    if (auto* failure = std::get_if<ThreadStartFailure>(&outcome))
        return reportStartupFailure(failure->message);
    if (std::holds_alternative<SettingsBuildFailure>(outcome))
        return reportStartupFailure(SettingsPanicLine);

    // 5-6. No menu was given, so the default one will be installed; the
    // shared state.
    // The access authority, from the command groups' permission manifests
    // and no grants; it fails only as the settings do.
    auto authority = bridge::buildAccessAuthority();
    if (!authority.ok())
        return reportStartupFailure(SettingsPanicLine);
    auto object = std::make_unique<ApplicationObject>();
    object->state = std::make_unique<AppState>(std::get<settings::SettingsBundle>(std::move(outcome)),
                                               std::move(invokeKey).value(), std::move(requestScript));
    AppState& state = *object->state;
    state.authority = std::move(authority).value();
    observe(dependencies, StartupStep::SettingsBuilt, &state);

    // 7. The native application and the event loop on this (main) thread.
    auto platform = dependencies.createApplication(argc, argv);
    if (!platform.ok())
        return shellFailure(platform.error());
    object->platform = std::move(platform).value();
    auto loop = shell::EventLoop::create(*object->platform, state);
    if (!loop.ok())
        return shellFailure(loop.error());
    object->loop = std::move(loop).value();
    observe(dependencies, StartupStep::EventLoopCreated, &state);

    // 8. Menu events, from whatever thread reports them, are posted into the
    // loop; once the loop is gone they are dropped.
    shell::setMenuEventHandler([proxy = object->loop->proxy()](const std::string& itemId) {
        proxy.post(shell::MenuEvent{itemId});
    });
    observe(dependencies, StartupStep::MenuEventHandlerRegistered, &state);

    // 9. The application handle.
    AppHandle handle(state);

    // 10. The default menu: registered under its id, installed, made current.
    auto menu = shell::buildDefaultMenu(handle);
    if (!menu.ok())
        return shellFailure(menu.error());
    shell::Menu& registered = state.menus.add(std::move(menu).value());
    if (auto installed = shell::installAppMenu(*object->platform, registered); !installed.ok())
        return shellFailure(installed.error());
    if (auto current = state.menus.setAppMenu(registered.id()); !current.ok())
        return shellFailure(current.error());
    observe(dependencies, StartupStep::MenuInstalled, &state);

    // 11. Command groups 1 to 8, in table order.
    for (auto& group : groups::makeBuiltinGroups()) {
        if (auto added = state.commandGroups.registerGroup(std::move(group), handle); !added.ok())
            return shellFailure(added.error());
    }
    observe(dependencies, StartupStep::BuiltinGroupsRegistered, &state);

    // 12. The shared state objects, in order.
    auto environment = EnvironmentRecord::fromArguments(argc, argv);
    if (!environment.ok())
        return reportStartupFailure(environment.error().message);
    state.state.manage(std::make_shared<EnvironmentRecord>(std::move(environment).value()));
    state.state.manage(std::make_shared<ScopeRecord>());
    state.state.manage(std::make_shared<bridge::ChannelDataQueue>());
    observe(dependencies, StartupStep::StateObjectsInstalled, &state);

    // 13. The channel group.
    if (auto added = state.commandGroups.registerGroup(groups::makeChannelGroup(), handle); !added.ok())
        return shellFailure(added.error());
    observe(dependencies, StartupStep::ChannelGroupRegistered, &state);

    // 14. Every group once more, with the current handle.
    if (auto initialized = state.commandGroups.initializeAll(handle); !initialized.ok())
        return shellFailure(initialized.error());
    object->ipc = makeIpcHandler(state);
    observe(dependencies, StartupStep::GroupsInitialized, &state);
    return object;
}

int runApplication(ApplicationObject& application) {
    // One instance per website data store: a launch that finds another
    // instance on it hands over to that one (or says why it cannot) and ends
    // here, before anything of the engine starts.
    if (const auto status = settleSecondLaunch(*application.platform))
        return *status;
    // 15-17. The main thread stays in the loop from here on. Window creation
    // at Ready cannot pass a failure back through the launch notification,
    // so a failure there aborts.
    shell::ApplicationLayer layer(*application.loop, makeWebViewBridge(*application.state, application.ipc));
    return application.loop->run([&layer](const shell::RunEvent& event) {
        if (auto handled = layer.handle(event); !handled.ok())
            abortSetup(handled.error().message);
    });
}

int runApplication(int argc, char** argv, const StartupDependencies& dependencies) {
    auto built = buildApplication(argc, argv, dependencies);
    if (auto* status = std::get_if<int>(&built))
        return *status;
    return runApplication(*std::get<std::unique_ptr<ApplicationObject>>(built));
}

}  // namespace lexora
