// The invoke key of each main-frame document, through the headless backend
// with start-up's bridge: a fresh key in the document-start scripts for each
// main-frame navigation the core allows, and requests over both ways
// accepted only with a key the document shown may hold.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "base/wire_names.h"
#include "bridge/access_authority.h"
#include "bridge/channel_data_queue.h"
#include "bridge/invoke_key.h"
#include "groups/builtin_groups.h"
#include "main/web_view_bridge.h"
#include "shell_test_support.h"

namespace lexora {
namespace {

using platform::NavigationPolicy;
using testing::ShellHarness;

constexpr const char* FirstKey = "test-invoke-key";
const std::string Lms = "https://localhost:8443/";
const std::string Foreign = "https://foreign.example/";

// The shared state as start-up leaves it for the bridge: the authority, the
// command groups and the channel queue; then start-up's bridge.
shell::WebViewBridge startupBridge(ShellHarness& harness, std::shared_ptr<bridge::IpcHandler>& handler) {
    AppState& state = *harness.state;
    auto authority = bridge::buildAccessAuthority();
    EXPECT_TRUE(authority.ok());
    state.authority = std::move(authority).value();
    AppHandle handle(state);
    for (auto& group : groups::makeBuiltinGroups())
        EXPECT_TRUE(state.commandGroups.registerGroup(std::move(group), handle).ok());
    state.state.manage(std::make_shared<bridge::ChannelDataQueue>());
    EXPECT_TRUE(state.commandGroups.registerGroup(groups::makeChannelGroup(), handle).ok());
    handler = makeIpcHandler(state);
    return makeWebViewBridge(state, handler);
}

// The key a list of document-start scripts was rendered with.
std::string keyOf(const std::vector<platform::UserScript>& scripts) {
    static const std::regex rendered("const invokeKey = \"([^\"]+)\"");
    for (const auto& script : scripts) {
        std::smatch match;
        if (std::regex_search(script.source, match, rendered))
            return match[1];
    }
    return {};
}

class DocumentKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell.installDefaultMenu();
        ASSERT_TRUE(shell.layer->handle(shell::run_event::Ready{}).ok());
    }
    headless::HeadlessWebView& view() { return shell.webView(); }

    NavigationPolicy navigate(const std::string& url, bool mainFrame = true) {
        return view().navigate(platform::NavigationAction{url, false, mainFrame, false});
    }
    // Navigates the main frame and commits the document; the key it has.
    std::string open(const std::string& url) {
        EXPECT_EQ(navigate(url), NavigationPolicy::Allow);
        view().commitNavigation(url);
        return keyOf(view().documentStartScripts);
    }

    // Whether a request with this key is answered, over the scheme and over
    // the message channel (each answers or drops it alike).
    bool schemeAccepts(const std::string& key) {
        const auto task = view().startSchemeTask(
            "ipc", platform::SchemeRequest{"ipc://localhost/greet",
                                           "POST",
                                           {{"Content-Type", "application/json"},
                                            {wire::InvokeKeyHeader, key},
                                            {"Origin", "https://localhost:8443"},
                                            {wire::CallbackHeader, "1"},
                                            {wire::ErrorHeader, "2"}}});
        if (!view().responses.contains(task)) {
            EXPECT_EQ(view().releasedTasks.back(), task) << "a refused request is released";
            return false;
        }
        return true;
    }
    bool messageAccepts(const std::string& key) {
        const std::size_t before = view().evaluatedScripts.size();
        view().postScriptMessage(wire::MessageHandler,
                                 nlohmann::json{{"cmd", "greet"},
                                                {"callback", 1},
                                                {"error", 2},
                                                {"payload", nullptr},
                                                {std::string(wire::InvokeKeyMember), key}}
                                     .dump(),
                                 view().currentUrl());
        return view().evaluatedScripts.size() > before;
    }
    bool accepts(const std::string& key) {
        const bool scheme = schemeAccepts(key);
        EXPECT_EQ(messageAccepts(key), scheme) << "both ways agree on " << key;
        return scheme;
    }

    std::shared_ptr<bridge::IpcHandler> handler;
    ShellHarness shell{testing::testSettings(),
                       [this](ShellHarness& harness) { return startupBridge(harness, handler); }};
};

TEST_F(DocumentKeysTest, TheFirstDocumentRunsWithTheKeyMadeAtStartUp) {
    // (The state's request script is a stand-in; the restore script holds the key.)
    EXPECT_EQ(keyOf(view().configuration.userScripts), FirstKey);
    EXPECT_EQ(navigate(Lms), NavigationPolicy::Allow);
    EXPECT_EQ(view().documentStartScriptChanges, 0);
    view().commitNavigation(Lms);
    EXPECT_TRUE(accepts(FirstKey));
    EXPECT_FALSE(accepts("guessed-key-guessed-"));
}

TEST_F(DocumentKeysTest, EachLaterDocumentGetsAFreshKeyAndTheOldOneIsRefusedOnceItLeft) {
    view().commitNavigation(Lms);
    ASSERT_EQ(navigate(Foreign), NavigationPolicy::Allow);
    ASSERT_EQ(view().documentStartScriptChanges, 1);
    const std::string foreign = keyOf(view().documentStartScripts);
    EXPECT_EQ(foreign.size(), bridge::InvokeKeyLength);
    // The same scripts, in the same worlds and order, with the new key; the
    // restore script in the application's world holds it too.
    const auto& scripts = view().documentStartScripts;
    ASSERT_EQ(scripts.size(), view().configuration.userScripts.size());
    EXPECT_EQ(scripts[0], view().configuration.userScripts[0]);
    EXPECT_EQ(scripts.back().world, platform::ScriptWorld::Application);
    EXPECT_NE(scripts.back().source.find(foreign), std::string::npos);
    for (std::size_t i = 0; i + 1 < scripts.size(); ++i)
        EXPECT_EQ(scripts[i].world, platform::ScriptWorld::Page);
    // Until the foreign document commits, the course page keeps its key.
    EXPECT_TRUE(accepts(FirstKey));
    view().commitNavigation(Foreign);
    EXPECT_FALSE(accepts(FirstKey));
    EXPECT_TRUE(accepts(foreign));

    // Back to the site: the foreign document's key is refused both ways.
    const std::string site = open(Lms);
    EXPECT_NE(site, foreign);
    EXPECT_FALSE(accepts(foreign));
    EXPECT_TRUE(accepts(site));
    // A reload is a new document with a new key.
    const std::string reloaded = open(Lms);
    EXPECT_NE(reloaded, site);
    EXPECT_FALSE(accepts(site));
    EXPECT_TRUE(accepts(reloaded));
}

TEST_F(DocumentKeysTest, NavigationsThatMakeNoMainFrameDocumentKeepTheScripts) {
    view().commitNavigation(Lms);
    struct Case {
        const char* what;
        platform::NavigationAction action;
    };
    const Case cases[] = {
        {"a frame's navigation", {Foreign, false, false, false}},
        {"a download", {Lms + "file.pdf", true, true, true}},
        {"a mail link", {"mailto:teacher@example.org", false, true, false}},
        {"a scheme the engine cannot show", {"tel:123", false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view().navigate(c.action);
        EXPECT_EQ(view().documentStartScriptChanges, 0);
    }
    EXPECT_TRUE(accepts(FirstKey));
}

TEST_F(DocumentKeysTest, ADocumentRestoredFromTheCacheIsAcceptedWithItsKeyUntilTheNextCommit) {
    view().commitNavigation(Lms);
    const std::string foreign = open(Foreign);
    const std::string back = open(Lms);  // the engine restores the course page's document
    EXPECT_FALSE(accepts(FirstKey));
    // Only the application's own world and the main frame can tell it.
    view().postScriptMessage(wire::DocumentRestoredHandler, std::string(FirstKey), Lms, platform::MessageFrame::Other);
    EXPECT_FALSE(accepts(FirstKey));
    view().postScriptMessage(wire::MessageHandler, std::string(FirstKey), Lms);
    EXPECT_FALSE(accepts(FirstKey));
    view().postScriptMessage(wire::DocumentRestoredHandler, std::string(FirstKey), Lms);
    EXPECT_TRUE(accepts(FirstKey));
    EXPECT_TRUE(accepts(back));
    EXPECT_FALSE(accepts(foreign));
    open(Foreign + "again");
    EXPECT_FALSE(accepts(FirstKey));
}

}  // namespace
}  // namespace lexora
