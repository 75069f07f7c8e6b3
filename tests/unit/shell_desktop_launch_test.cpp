#include "shell/page/desktop_launch_gate.h"

#include <gtest/gtest.h>

#include "shell/page/web_view_host.h"

#include "shell_test_support.h"

namespace lexora::shell {
namespace {

using platform::GestureFrame;
using platform::NavigationPolicy;
using Launch = DesktopLaunchGate::Launch;
using Clock = DesktopLaunchGate::Clock;

TEST(DesktopLaunchGate, OneLaunchPerPressAndNoneWithoutOne) {
    // Each case: presses and requests, in order, at the given milliseconds.
    struct Step {
        enum Kind { Press, Request, Found } kind;
        int ms;
        GestureFrame frame = GestureFrame::Main;  // of a press, or the frame found
        Launch expected = Launch::Refused;        // of a request
        std::optional<std::string> opened = {};   // of a found frame
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const std::string url = "mailto:a@example.org";
    const Case cases[] = {
        {"no press", {{Step::Request, 0}}},
        {"a press, then a click of the page's", {{Step::Press, 0}, {Step::Request, 10, {}, Launch::Now}}},
        {"one press, three launches asked",
         {{Step::Press, 0}, {Step::Request, 10, {}, Launch::Now}, {Step::Request, 11}, {Step::Request, 500}}},
        {"two presses, two launches",
         {{Step::Press, 0}, {Step::Request, 10, {}, Launch::Now}, {Step::Press, 20}, {Step::Request, 30, {}, Launch::Now}}},
        {"a press more than a second before", {{Step::Press, 0}, {Step::Request, 1001}}},
        {"a press inside a child frame", {{Step::Press, 0, GestureFrame::Child}, {Step::Request, 10}}},
        {"a press whose frame is found in time",
         {{Step::Press, 0, GestureFrame::Pending},
          {Step::Request, 10, {}, Launch::WhenFrameKnown},
          {Step::Found, 20, GestureFrame::Main, {}, url},
          {Step::Request, 30}}},
        {"a pending press found in a child frame",
         {{Step::Press, 0, GestureFrame::Pending},
          {Step::Request, 10, {}, Launch::WhenFrameKnown},
          {Step::Found, 20, GestureFrame::Child, {}, std::nullopt}}},
        {"a frame found only after the press's second",
         {{Step::Press, 0, GestureFrame::Pending},
          {Step::Request, 10, {}, Launch::WhenFrameKnown},
          {Step::Found, 1200, GestureFrame::Main, {}, std::nullopt}}},
        {"the frame found before the launch is asked",
         {{Step::Press, 0, GestureFrame::Pending},
          {Step::Found, 5, GestureFrame::Main, {}, std::nullopt},
          {Step::Request, 10, {}, Launch::Now}}},
        {"a pending press found after a newer press",
         {{Step::Press, 0, GestureFrame::Pending},
          {Step::Request, 10, {}, Launch::WhenFrameKnown},
          {Step::Press, 15, GestureFrame::Child},
          {Step::Found, 20, GestureFrame::Main, {}, std::nullopt},
          {Step::Request, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DesktopLaunchGate gate;
        const Clock::time_point start{};
        std::uint64_t id = 0;
        for (const Step& step : c.steps) {
            const auto at = start + std::chrono::milliseconds(step.ms);
            switch (step.kind) {
            case Step::Press:
                gate.gesture({++id, step.frame}, at);
                break;
            case Step::Request:
                EXPECT_EQ(gate.request(url, at), step.expected) << "at " << step.ms << " ms";
                break;
            case Step::Found:
                // A press other than the latest is never found here.
                EXPECT_EQ(gate.frameFound(c.steps.front().kind == Step::Press ? 1 : 0, step.frame, at), step.opened);
                break;
            }
        }
    }
}

class DesktopLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(shell.layer->handle(run_event::Ready{}).ok());
        shell.state->settings.record.app.windows.clear();
    }
    headless::HeadlessWebView& view() { return shell.webView(); }
    testing::ShellHarness shell;
};

TEST_F(DesktopLaunchTest, AClickThenTwoHundredOfThePagesLaunchesOnce) {
    const platform::NavigationAction mail{"mailto:teacher@example.org", false, true, true};
    EXPECT_EQ(view().navigate(mail), NavigationPolicy::Cancel) << "no press yet";
    view().press();
    EXPECT_EQ(view().navigate(mail), NavigationPolicy::OpenExternally);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(view().navigate(mail), NavigationPolicy::Cancel);
    EXPECT_EQ(view().desktopLaunches, std::vector<std::string>{mail.url});
    // A link the engine shows goes on as always, press or not.
    EXPECT_EQ(view().navigate({"https://localhost:8443/next", false, true, false}), NavigationPolicy::Allow);
}

TEST_F(DesktopLaunchTest, APressInsideAChildFrameLaunchesNothing) {
    const platform::NavigationAction mail{"mailto:teacher@example.org", false, true, true};
    view().press(GestureFrame::Child);
    EXPECT_EQ(view().navigate(mail), NavigationPolicy::Cancel);
    // Where the engine names the frame: a child frame's navigation, even
    // after a press in the main frame.
    view().press();
    EXPECT_EQ(view().navigate({mail.url, false, false, true}), NavigationPolicy::Cancel);
    // A press whose frame the backend still finds out holds the launch.
    const std::uint64_t pending = view().press(GestureFrame::Pending);
    EXPECT_EQ(view().navigate(mail), NavigationPolicy::Cancel);
    EXPECT_TRUE(view().desktopLaunches.empty());
    view().input().gestureFrameFound(pending, GestureFrame::Main);
    EXPECT_EQ(view().desktopLaunches, std::vector<std::string>{mail.url});
    const std::uint64_t inFrame = view().press(GestureFrame::Pending);
    EXPECT_EQ(view().navigate(mail), NavigationPolicy::Cancel);
    view().input().gestureFrameFound(inFrame, GestureFrame::Child);
    EXPECT_EQ(view().desktopLaunches.size(), 1u);
}

TEST_F(DesktopLaunchTest, APagesPrintOpensNoDialogAndThePrintCommandDoes) {
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(view().pagePrints());
    EXPECT_EQ(view().printDialogs, 0);
    view().ui().performPageCommand(platform::PageCommand::Print);
    EXPECT_EQ(view().printDialogs, 1);
}

TEST_F(DesktopLaunchTest, AMessageLongerThanTheLimitIsNotCopied) {
    const std::string page = "https://localhost:8443/course";
    view().postScriptMessage("ipc", std::string(kMaxRequestBodyBytes + 1, 'a'), page);
    view().postScriptMessage("ipc", std::string("{}"), page);
    ASSERT_EQ(shell.messages.size(), 2u);
    EXPECT_EQ(shell.messages[0], "main " + page + " (too long)");
    EXPECT_EQ(shell.messages[1], "main " + page + " {}");
}

TEST_F(DesktopLaunchTest, AHeldBackErrorCountIsWrittenByOneTimerAfterTheLastMessage) {
    const std::string page = "https://localhost:8443/course";
    view().commitNavigation(page);
    shell.messageErrorsDueIn = std::chrono::milliseconds(600);
    for (int i = 0; i < 3; ++i)
        view().postScriptMessage("ipc", std::string("x"), page);
    // Asked after the first message; while its timer runs, not again.
    EXPECT_EQ(shell.messageErrorFlushes, 1);
    ASSERT_TRUE(view().timers().contains(BridgeLink::MessageErrorsTimer));
    EXPECT_EQ(view().timers().at(BridgeLink::MessageErrorsTimer), std::chrono::milliseconds(600));
    // The flood stopped: the timer writes the count, and nothing waits after it.
    shell.messageErrorsDue = "console.error('8 more')";
    shell.messageErrorsDueIn.reset();
    const std::size_t before = view().evaluatedScripts.size();
    ASSERT_TRUE(view().fireTimer(BridgeLink::MessageErrorsTimer));
    EXPECT_EQ(shell.messageErrorFlushes, 2);
    ASSERT_EQ(view().evaluatedScripts.size(), before + 1);
    EXPECT_EQ(view().evaluatedScripts.back(), "console.error('8 more')");
    EXPECT_FALSE(view().timers().contains(BridgeLink::MessageErrorsTimer));
}

}  // namespace
}  // namespace lexora::shell
