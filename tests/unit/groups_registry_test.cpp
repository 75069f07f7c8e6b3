#include "groups/command_group_registry.h"

#include <gtest/gtest.h>

#include "base/wire_names.h"
#include "bridge/bridge_scripts.h"
#include "groups/builtin_groups.h"
#include "settings/settings_builder.h"
#include "shell/app_handle.h"

namespace lexora::groups {
namespace {

class CommandGroupRegistryTest : public ::testing::Test {
protected:
    // Static because it fills the member initialisers below, which run while the fixture is still
    // being built.
    static AppState makeState() {
        auto bundle = settings::buildSettings(settings::AssetTable{}, settings::compiledInTexts());
        EXPECT_TRUE(bundle.ok());
        return AppState{std::move(bundle).value(), {}, {}};
    }

    // Each state stands before the handle built on it, as members are initialised in this order.
    // The second pair lets a case tell by address which handle a group holds.
    AppState state_ = makeState();
    AppHandle app_{state_};
    AppState otherState_ = makeState();
    AppHandle otherApp_{otherState_};
};

// A group that records its set-up calls.
std::unique_ptr<CommandGroup> recordingGroup(const std::string& name, std::vector<std::string>& log,
                                             bool fail = false) {
    // The set-up function keeps a reference to the log, which must therefore still exist whenever
    // set-up runs. The name is copied.
    return std::make_unique<CommandGroup>(
        name, std::nullopt, std::map<std::string, CommandHandler, std::less<>>{},
        [name, &log, fail](AppHandle&, const nlohmann::json& config) -> Result<void> {
            // Logged before the failure check, so a failing set-up leaves an entry too. A null
            // configuration is written as "a null".
            log.push_back(name + " " + config.dump());
            if (fail)
                return makeError(name + " failed");
            return success();
        });
}

TEST_F(CommandGroupRegistryTest, RegisteringReplacesByNameAndAppends) {
    CommandGroupRegistry registry;
    std::vector<std::string> log;
    // The second "b" removes the first and goes to the end, turning a, b, c into a, c, b. Its
    // set-up runs again, so the log has four entries.
    for (const char* name : {"a", "b", "c", "b"})
        ASSERT_TRUE(registry.registerGroup(recordingGroup(name, log), app_).ok());
    EXPECT_EQ(registry.names(), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(log, (std::vector<std::string>{"a null", "b null", "c null", "b null"}));
}

TEST_F(CommandGroupRegistryTest, AFailedInitialisationRegistersNothing) {
    CommandGroupRegistry registry;
    std::vector<std::string> log;
    ASSERT_TRUE(registry.registerGroup(recordingGroup("a", log), app_).ok());
    // Reuses a registered name, so the failure must neither remove that name nor list it twice.
    const auto failed = registry.registerGroup(recordingGroup("a", log, true), app_);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().message, "a failed");
    EXPECT_EQ(registry.names(), std::vector<std::string>{"a"});
}

TEST_F(CommandGroupRegistryTest, SecondPassRunsSetUpOnlyOnceAndHandsTheNewHandle) {
    CommandGroupRegistry registry;
    std::vector<std::string> log;
    ASSERT_TRUE(registry.registerGroup(recordingGroup("a", log), app_).ok());
    ASSERT_TRUE(registry.registerGroup(recordingGroup("b", log), app_).ok());
    // Both groups were set up on registering, so this configuration reaches neither and the log
    // gains no "a 1". Only their handle changes.
    ASSERT_TRUE(registry.initializeAll(otherApp_, nlohmann::json{{"a", 1}}).ok());
    EXPECT_EQ(log, (std::vector<std::string>{"a null", "b null"}));
    EXPECT_EQ(registry.find("a")->app(), &otherApp_);
    EXPECT_EQ(registry.find("b")->app(), &otherApp_);
    EXPECT_TRUE(registry.find("a")->initialized());
}

TEST_F(CommandGroupRegistryTest, BuiltinGroupsComeInTableOrderWithTheirPageScripts) {
    CommandGroupRegistry registry;
    for (auto& group : makeBuiltinGroups())
        ASSERT_TRUE(registry.registerGroup(std::move(group), app_).ok());
    ASSERT_TRUE(registry.registerGroup(makeChannelGroup(), app_).ok());
    ASSERT_TRUE(registry.initializeAll(app_).ok());
    EXPECT_EQ(registry.names(), (std::vector<std::string>{"path", "event", "window", "webview", "app",
                                                          "resources", "image", "menu", std::string(wire::ChannelGroup)}));
    EXPECT_EQ(registry.pageScripts(), (std::vector<std::string>{bridge::pathScript(), bridge::eventScript(),
                                                                bridge::dragRegionScript(),
                                                                bridge::printOverrideScript()}));
    struct Case {
        std::string group;
        std::size_t commands;
    };
    const Case cases[] = {{"path", 8},     {"event", 4},  {"window", 76}, {"webview", 18}, {"app", 14},
                          {"resources", 1}, {"image", 5}, {"menu", 22},   {std::string(wire::ChannelGroup), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(registry.find(c.group)->commands().size(), c.commands);
    }
    EXPECT_NE(registry.find(std::string(wire::ChannelGroup))->find("fetch"), nullptr);
    EXPECT_NE(registry.find("webview")->find("print"), nullptr);
    EXPECT_EQ(registry.find("tray"), nullptr);
}

TEST_F(CommandGroupRegistryTest, ABuiltinCommandReachedAnywayAnswersWithTheRefusal) {
    auto groups = makeBuiltinGroups();
    // Index 3 is the webview group, after path, event and window. The pointer leads into that
    // group, so the vector must outlive the call.
    const CommandHandler* print = groups[3]->find("print");
    ASSERT_NE(print, nullptr);
    std::vector<bridge::BridgeReply> replies;
    auto sink = bridge::ReplySink::create(1, 2, [&](bridge::BridgeReply reply) { replies.push_back(reply); });
    auto origin = Url::parse("https://localhost:8443/");
    ASSERT_TRUE(origin.ok());
    const bridge::BridgeRequest request{"plugin:webview|print", 1, 2, origin.value(), nlohmann::json::object(),
                                        {}, "key"};
    bridge::ChannelDataQueue queue;
    // No access is granted, and the handler is called without going through the registry, so the
    // refusal comes from the handler itself.
    const std::vector<bridge::AccessGrant> grants;
    (*print)(CommandInvocation{request, sink, grants, queue});
    // Stops the case if there is no reply, since the next line reads the first element.
    ASSERT_EQ(replies.size(), 1u);
    const auto* error = std::get_if<bridge::BridgeReply::Error>(&replies[0].outcome);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->value, "Command plugin:webview|print not allowed by ACL");
}

}  // namespace
}  // namespace lexora::groups
