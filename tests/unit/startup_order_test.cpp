// The start-up sequence in this process, on the headless backend, watched
// step by step.

#include <gtest/gtest.h>

#include <atomic>
#include <variant>

#include "bridge/channel_data_queue.h"
#include "base/wire_names.h"
#include "main/environment_record.h"
#include "main/startup.h"
#include "settings/settings_builder.h"
#include "shell/headless/headless_application.h"

namespace lexora {
namespace {

// Builds the application in this process and checks the order of the start-up steps and what
// already exists at each one. The fixture takes the production dependencies and wraps some of
// them, so that they note what they see in this record and then do the real work. The record is
// filled while buildApplication runs, so a test reads it, and the headless application pointer,
// only after that call. runApplication then runs the event loop until an injected Command+Q ends
// it.
struct Observed {
    std::vector<StartupStep> steps;
    // Atomic because the settings builder reads it on a different thread from the one that runs
    // the test.
    std::atomic<bool> keyMade{false};
    bool keyMadeBeforeSettingsBuild = false;
    bool settingsBuiltOnOtherThread = false;
    bool authorityWithSettings = false;
    // Starts at a value the test does not expect, so a MenuInstalled step that never comes fails
    // the check for 0.
    std::size_t groupsWhenMenuInstalled = 99;
    // True when the application already had a main menu at the MenuInstalled step; the count above
    // shows that no group was registered by then.
    bool menuInstalledBeforeGroups = false;
    std::vector<std::string> groupNames;
    // Holds the number of command groups, not of state objects, at the StateObjectsInstalled step.
    std::size_t stateObjectsBeforeChannelGroup = 0;
};

class StartupOrderTest : public ::testing::Test {
protected:
    // The callbacks capture this, so the fixture must outlive every use of the result. Each call
    // gives a fresh set, but all sets write to the same observed_ and headless_.
    StartupDependencies dependencies() {
        StartupDependencies d = productionDependencies([this](int, char**) -> Result<std::unique_ptr<platform::Application>> {
            auto application = std::make_unique<headless::HeadlessApplication>();
            // The raw pointer is taken before ownership moves to the caller. It stays valid only
            // while the built application lives, and after a second build it points to the newer
            // one.
            headless_ = application.get();
            return std::unique_ptr<platform::Application>(std::move(application));
        });
        d.entropy = [this](void* buffer, std::size_t length) {
            observed_.keyMade = true;
            return bridge::systemEntropy(buffer, length);
        };
        // Taken here, on the test's thread, and captured by value, so the builder can compare it
        // with the thread it runs on.
        const auto mainThread = std::this_thread::get_id();
        d.buildSettings = [this, mainThread](settings::AssetTable assets) {
            observed_.keyMadeBeforeSettingsBuild = observed_.keyMade;
            observed_.settingsBuiltOnOtherThread = std::this_thread::get_id() != mainThread;
            return settings::buildSettings(std::move(assets), settings::compiledInTexts());
        };
        d.observe = [this](StartupStep step, const AppState* state) {
            observed_.steps.push_back(step);
            // The state is read at chosen steps only, since each check is about what exists at
            // that moment.
            if (step == StartupStep::SettingsBuilt)
                observed_.authorityWithSettings = state->authority != nullptr;
            if (step == StartupStep::MenuInstalled) {
                observed_.groupsWhenMenuInstalled = state->commandGroups.size();
                observed_.menuInstalledBeforeGroups = headless_->mainMenu() != nullptr;
            }
            if (step == StartupStep::StateObjectsInstalled)
                observed_.stateObjectsBeforeChannelGroup = state->commandGroups.size();
        };
        return d;
    }

    Observed observed_;
    headless::HeadlessApplication* headless_ = nullptr;
};

TEST_F(StartupOrderTest, StepsRunInOrderAndEachSeesWhatComesBefore) {
    char program[] = "ovrel-lexora-desktop";
    char argument[] = "--ignored";
    char* argv[] = {program, argument, nullptr};
    auto built = buildApplication(2, argv, dependencies());
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<ApplicationObject>>(built));
    auto& application = *std::get<std::unique_ptr<ApplicationObject>>(built);

    EXPECT_EQ(observed_.steps,
              (std::vector<StartupStep>{StartupStep::InvokeKeyMade, StartupStep::SettingsBuilt,
                                        StartupStep::EventLoopCreated, StartupStep::MenuEventHandlerRegistered,
                                        StartupStep::MenuInstalled, StartupStep::BuiltinGroupsRegistered,
                                        StartupStep::StateObjectsInstalled, StartupStep::ChannelGroupRegistered,
                                        StartupStep::GroupsInitialized}));
    EXPECT_TRUE(observed_.keyMadeBeforeSettingsBuild);
    EXPECT_TRUE(observed_.settingsBuiltOnOtherThread);
    EXPECT_TRUE(observed_.authorityWithSettings);
    EXPECT_TRUE(observed_.menuInstalledBeforeGroups);
    EXPECT_EQ(observed_.groupsWhenMenuInstalled, 0u);
    EXPECT_EQ(observed_.stateObjectsBeforeChannelGroup, 8u);

    const AppState& state = *application.state;
    EXPECT_EQ(state.invokeKey.size(), 20u);
    EXPECT_NE(state.requestScript.find(state.invokeKey), std::string::npos);
    EXPECT_EQ(state.commandGroups.names(),
              (std::vector<std::string>{"path", "event", "window", "webview", "app", "resources", "image", "menu",
                                        std::string(wire::ChannelGroup)}));
    ASSERT_NE(state.state.get<EnvironmentRecord>(), nullptr);
    EXPECT_EQ(state.state.get<EnvironmentRecord>()->arguments,
              (std::vector<std::string>{"ovrel-lexora-desktop", "--ignored"}));
    EXPECT_NE(state.state.get<ScopeRecord>(), nullptr);
    EXPECT_NE(state.state.get<bridge::ChannelDataQueue>(), nullptr);
    EXPECT_EQ(state.state.size(), 3u);
    ASSERT_NE(state.menus.appMenu(), nullptr);
    EXPECT_EQ(headless_->helpMenuId, "__veska_help_menu__");
    EXPECT_EQ(headless_->windowsMenuId, "__veska_window_menu__");

    // No window before Ready.
    EXPECT_EQ(headless_->windowsCreated, 0);
    EXPECT_TRUE(state.labels.windowLabels().empty());

    // After Ready: exactly the window "main" with its web view "main".
    std::vector<std::string> windowsAtQuit;
    std::vector<std::string> webViewsAtQuit;
    headless::HeadlessApplication* user = headless_;
    AppState* shared = application.state.get();
    headless_->inject([&, user, shared] {
        windowsAtQuit = shared->labels.windowLabels();
        webViewsAtQuit = shared->labels.webViewLabels();
        user->pressCommandQ();
    });
    EXPECT_EQ(runApplication(application), 0);
    EXPECT_EQ(windowsAtQuit, std::vector<std::string>{"main"});
    EXPECT_EQ(webViewsAtQuit, std::vector<std::string>{"main"});
    EXPECT_EQ(headless_->windowsCreated, 1);
}

// Both applications are alive together and each build draws from the system's entropy source, so
// equal keys would mean that one was reused or fixed.
TEST_F(StartupOrderTest, EveryStartUpMakesANewKey) {
    char program[] = "ovrel-lexora-desktop";
    char* argv[] = {program, nullptr};
    auto first = buildApplication(1, argv, dependencies());
    auto second = buildApplication(1, argv, dependencies());
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<ApplicationObject>>(first));
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<ApplicationObject>>(second));
    EXPECT_NE(std::get<std::unique_ptr<ApplicationObject>>(first)->state->invokeKey,
              std::get<std::unique_ptr<ApplicationObject>>(second)->state->invokeKey);
}

}  // namespace
}  // namespace lexora
