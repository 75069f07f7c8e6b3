#pragma once
// A headless application with the shell core around it, as start-up builds
// it, and a record of the run events it reports.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "settings/settings_builder.h"
#include "shell/app_state.h"
#include "shell/menu/app_menu.h"
#include "shell/application_layer.h"
#include "shell/menu/default_menu.h"
#include "shell/page/web_view_host.h"
#include "shell/event_loop.h"
#include "shell/headless/headless_application.h"

namespace lexora::testing {

inline constexpr const char* TestSiteUrl = "https://localhost:8443/";

// EXPECT and not ASSERT, since ASSERT returns without a value and so does not compile in a
// function that has a result.
inline settings::SettingsBundle testSettings(const std::string& siteUrl = TestSiteUrl) {
    auto bundle = settings::buildSettings(settings::AssetTable{}, settings::CompiledInTexts{siteUrl, "2.0.1"});
    EXPECT_TRUE(bundle.ok());
    return std::move(bundle).value();
}

inline std::unique_ptr<AppState> makeAppState(settings::SettingsBundle bundle) {
    return std::make_unique<AppState>(std::move(bundle), "test-invoke-key", "/* request script */");
}

// "Ready", "WindowEvent main CloseRequested", "ExitRequested none", ...
inline std::string describe(const shell::RunEvent& event) {
    using namespace shell;
    std::string text = runEventName(event);
    if (const auto* window = std::get_if<run_event::WindowEvent>(&event)) {
        // Indexed by the position of the alternative in the event's variant, so the names must
        // stand in the variant's order: index 2 gives "CloseRequested". An alternative added in
        // the middle shifts the names after it.
        static constexpr const char* kinds[] = {"Resized",            "Moved",    "CloseRequested", "Destroyed",
                                                "Focused",            "ScaleFactorChanged", "DragDrop",
                                                "ThemeChanged"};
        text += " " + window->label + " " + kinds[window->event.index()];
    } else if (const auto* exit = std::get_if<run_event::ExitRequested>(&event)) {
        // The code is optional: a code of 3 gives "ExitRequested 3", an absent one "ExitRequested
        // none".
        text += exit->code ? " " + std::to_string(*exit->code) : " none";
    } else if (const auto* reopen = std::get_if<run_event::Reopen>(&event)) {
        text += reopen->hasVisibleWindows ? " visible" : " hidden";
    }
    return text;
}

class ShellHarness {
public:
    // The bridge the web views get: by default the stand-in below; a test of
    // the bridge's own part passes start-up's (makeWebViewBridge).
    using BridgeFactory = std::function<shell::WebViewBridge(ShellHarness&)>;

    explicit ShellHarness(settings::SettingsBundle bundle = testSettings(), BridgeFactory makeBridge = {})
        : state(makeAppState(std::move(bundle))) {
        auto created = shell::EventLoop::create(app, *state);
        EXPECT_TRUE(created.ok());
        loop = std::move(created).value();
        layer = std::make_unique<shell::ApplicationLayer>(*loop, makeBridge ? makeBridge(*this) : bridge());
    }

    // The bridge's part, standing in until start-up wires the real one: the
    // scripts are plain texts, the handlers record what reaches them.
    shell::WebViewBridge bridge() {
        shell::WebViewBridge bridge;
        bridge.messageChannelScript = "/* message channel */";
        bridge.scriptList = [](const settings::WindowRecord& record, const std::string& invokeKey) {
            return std::vector<platform::UserScript>{{"/* bridge for " + record.label + ", key " + invokeKey + " */"}};
        };
        bridge.ipcSchemeHandler = [this](const std::string& label, const platform::SchemeRequest& request,
                                         shell::SchemeResponder responder) {
            ipcRequests.push_back(label + " " + request.url);
            pendingIpcResponders.push_back(std::move(responder));
        };
        bridge.messageHandler = [this](const std::string& label, const std::string& pageUrl,
                                       std::optional<std::string_view> text, std::function<void(std::string)> evaluate) {
            messages.push_back(label + " " + pageUrl + " " + (text ? std::string(*text) : "(too long)"));
            evaluators.push_back(std::move(evaluate));
        };
        bridge.messageErrorsFlush = [this](const std::string&, std::function<void(std::string)> evaluate) {
            ++messageErrorFlushes;
            if (!messageErrorsDue.empty())
                evaluate(std::exchange(messageErrorsDue, ""));
            return messageErrorsDueIn;
        };
        return bridge;
    }

    // Runs the loop; every run event goes to the application layer and is
    // recorded (housekeeping events apart).
    int run() {
        // Each event is first recorded, then shown to onEvent, then handled by the layer. A test
        // can thus prevent an exit before the layer sees it.
        return loop->run([this](const shell::RunEvent& event) {
            if (!std::holds_alternative<shell::run_event::MainEventsCleared>(event) &&
                !std::holds_alternative<shell::run_event::Resumed>(event))
                events.push_back(describe(event));
            if (onEvent)
                onEvent(event);
            auto handled = layer->handle(event);
            if (!handled.ok()) {
                // A failed set-up is kept as text and the application stopped, so run returns and
                // the test can report the failure.
                setupFailure = shell::ApplicationLayer::setupFailureReport(handled.error());
                app.stop();
            }
        });
    }

    // Builds, registers and installs the default menu, as start-up does.
    shell::Menu& installDefaultMenu() {
        AppHandle handle(*state);
        auto built = shell::buildDefaultMenu(handle);
        EXPECT_TRUE(built.ok());
        // The registry takes over the menu; from here on the reference into it is used for
        // installing.
        shell::Menu& menu = state->menus.add(std::move(built).value());
        EXPECT_TRUE(shell::installAppMenu(app, menu).ok());
        EXPECT_TRUE(state->menus.setAppMenu(menu.id()).ok());
        return menu;
    }

    // Queues work that runs inside the loop, after Ready.
    void then(std::function<void()> work) { app.inject(std::move(work)); }

    // Throws when no window has that index, for example before Ready.
    headless::HeadlessWindow& window(std::size_t index = 0) { return *app.windows().at(index); }
    headless::HeadlessWebView& webView(std::size_t index = 0) { return *window(index).webView(); }

    headless::HeadlessApplication app;
    std::unique_ptr<AppState> state;
    std::unique_ptr<shell::EventLoop> loop;
    std::unique_ptr<shell::ApplicationLayer> layer;
    std::vector<std::string> events;
    std::function<void(const shell::RunEvent&)> onEvent;
    std::string setupFailure;
    std::vector<std::string> ipcRequests;
    std::vector<shell::SchemeResponder> pendingIpcResponders;
    std::vector<std::string> messages;
    // The message channel's held-back error count as the stand-in reports
    // it: the script written at the next flush, and when the next is due.
    int messageErrorFlushes = 0;
    std::string messageErrorsDue;
    std::optional<std::chrono::milliseconds> messageErrorsDueIn;
    std::vector<std::function<void(std::string)>> evaluators;
};

// A course page of the test site, for tests that need a committed page.
inline constexpr const char* CoursePage = "https://localhost:8443/course/7";

// What the main web view has shown when a test starts.
enum class AtStart {
    CoursePageCommitted,
    // The first load is under way and nothing is committed yet.
    NothingCommitted,
};

// The shell as it stands after Ready: the default menu installed and the
// main window with its web view made, and what the web view shows as
// `Start` says. The one fixture of the tests that drive the main web view;
// `Conventions` are the desktop's whose menu is installed.
template <AtStart Start = AtStart::CoursePageCommitted, platform::Desktop Conventions = platform::Desktop::MacOS>
class ShellAfterReady : public ::testing::Test {
public:
    void SetUp() override {
        shell.app.desktopConventions = Conventions;
        shell.installDefaultMenu();
        ASSERT_TRUE(shell.layer->handle(shell::run_event::Ready{}).ok());
        if (Start == AtStart::CoursePageCommitted)
            view().commitNavigation(CoursePage);
    }
    headless::HeadlessWebView& view() { return shell.webView(); }
    shell::WebViewHost& host() { return *shell.state->labels.webView("main"); }
    const shell::PageRecovery& recovery() { return host().recovery(); }
    // The main frame's load of `url` fails before its commit: the server
    // refused the connection.
    void failConnection(const std::string& url = CoursePage) {
        view().failLoad(url, platform::LoadErrorKind::ConnectionRefused,
                        "Could not connect to localhost: Connection refused");
    }
    // The labels of a notice's buttons, in order.
    static std::vector<std::string> buttonLabels(const platform::Notice& notice) {
        std::vector<std::string> labels;
        for (const auto& button : notice.buttons)
            labels.push_back(button.label);
        return labels;
    }

    ShellHarness shell;
};

using ReadyShellTest = ShellAfterReady<>;

}  // namespace lexora::testing
