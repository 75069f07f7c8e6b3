#pragma once
// The start-up sequence: from the process entry to the event loop, which
// does not give the main thread back until the application ends.

#include <functional>
#include <memory>
#include <variant>

#include "bridge/invoke_key.h"
#include "bridge/ipc_handler.h"
#include "main/settings_thread.h"
#include "shell/app_handle.h"
#include "shell/event_loop.h"
#include "shell/platform/application.h"

namespace lexora {

// The steps start-up reports to an observer as each one completes.
enum class StartupStep {
    InvokeKeyMade,
    SettingsBuilt,
    EventLoopCreated,
    MenuEventHandlerRegistered,
    MenuInstalled,
    BuiltinGroupsRegistered,
    StateObjectsInstalled,
    ChannelGroupRegistered,
    GroupsInitialized,
};

using ApplicationFactory = std::function<Result<std::unique_ptr<platform::Application>>(int argc, char** argv)>;

// What start-up takes from the outside world. The process entry passes the
// real ones; tests replace one at a time to make a step fail or to watch it.
struct StartupDependencies {
    bridge::EntropySource entropy = bridge::systemEntropy;
    SettingsBuilder buildSettings;
    ThreadCreator createThread = pthread_create;
    ApplicationFactory createApplication;
    // Called after each step with the shared state once it exists.
    std::function<void(StartupStep, const AppState*)> observe;
};

// The dependencies of the shipped program with the given backend factory.
StartupDependencies productionDependencies(ApplicationFactory createApplication);

// The application object: the native application, the shared state, the
// event loop and the request handler, ready to run.
struct ApplicationObject {
    std::unique_ptr<platform::Application> platform;
    std::unique_ptr<AppState> state;
    std::unique_ptr<shell::EventLoop> loop;
    std::shared_ptr<bridge::IpcHandler> ipc;
};

// Steps 1 to 14: the application object, or the exit status after a
// failure was reported on standard error.
std::variant<std::unique_ptr<ApplicationObject>, int> buildApplication(int argc, char** argv,
                                                                       const StartupDependencies& dependencies);

// Hands the main thread to the event loop; returns the exit status when the
// application ends, or at once when another instance holds the website data
// store (second_launch.h). A failure while creating the windows aborts the
// process.
int runApplication(ApplicationObject& application);

// The whole sequence: 0 after a normal end, 101 after a start-up failure.
int runApplication(int argc, char** argv, const StartupDependencies& dependencies);

}  // namespace lexora
