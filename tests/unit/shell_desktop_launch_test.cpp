// Desktop launches only for what the user saw: the link of the main document
// a press hit, once per press, or a button of a notice that shows the
// address; the ways a page or a frame has to launch without them; the one
// way to the desktop and how its failures are told; and the page's print().

#include "shell/page/press_attribution.h"

#include <gtest/gtest.h>

#include "shell/page/web_view_host.h"

#include "shell_test_support.h"

namespace lexora::shell {
namespace {

using platform::NavigationAction;
using platform::NavigationOrigin;
using platform::NavigationPolicy;
using platform::NoticeAction;
using Answer = PressAttribution::Answer;
using Clock = PressAttribution::Clock;
using Strings = std::vector<std::string>;

const std::string Mail = "mailto:teacher@example.org";
const std::string Evil = "mailto:evil@attacker.example";

TEST(PressAttribution, ALaunchForTheLinkThePressHitOncePerPress) {
    // Each case: presses, their answers and requests, in order, at the
    // given milliseconds.
    struct Step {
        enum Kind { Press, Found, Launch } kind;
        int ms;
        std::optional<std::string> url = {};     // the link found, or the launch asked for
        Answer expected = Answer::Never;         // of a launch
        std::optional<std::string> released = {};  // by a found link
        // Of a found link: the press it answers, the latest when 0.
        std::uint64_t press = 0;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"no press", {{Step::Launch, 0, Mail}}},
        {"the press hit the link", {{Step::Press, 0}, {Step::Found, 1, Mail}, {Step::Launch, 10, Mail, Answer::Now}}},
        {"one press, three launches asked",
         {{Step::Press, 0},
          {Step::Found, 1, Mail},
          {Step::Launch, 10, Mail, Answer::Now},
          {Step::Launch, 11, Mail},
          {Step::Launch, 500, Mail}}},
        {"two presses, two launches",
         {{Step::Press, 0},
          {Step::Found, 1, Mail},
          {Step::Launch, 10, Mail, Answer::Now},
          {Step::Press, 20},
          {Step::Found, 21, Mail},
          {Step::Launch, 30, Mail, Answer::Now}}},
        {"a press more than a second before", {{Step::Press, 0}, {Step::Found, 1, Mail}, {Step::Launch, 1001, Mail}}},
        {"the press hit no link (plain text, a frame)", {{Step::Press, 0}, {Step::Found, 1}, {Step::Launch, 10, Mail}}},
        {"another address than the link's does not use the press up",
         {{Step::Press, 0}, {Step::Found, 1, Mail}, {Step::Launch, 5, Evil}, {Step::Launch, 10, Mail, Answer::Now}}},
        {"held until the link is known, then launched",
         {{Step::Press, 0},
          {Step::Launch, 5, Evil, Answer::WhenTargetKnown},
          {Step::Launch, 6, Mail, Answer::WhenTargetKnown},
          {Step::Found, 20, Mail, {}, Mail},
          {Step::Launch, 30, Mail}}},
        {"held, and the press hit no link", {{Step::Press, 0}, {Step::Launch, 5, Mail, Answer::WhenTargetKnown}, {Step::Found, 20}}},
        {"held, and the press hit another link",
         {{Step::Press, 0}, {Step::Launch, 5, Evil, Answer::WhenTargetKnown}, {Step::Found, 20, Mail}}},
        {"held past the press's second", {{Step::Press, 0}, {Step::Launch, 5, Mail, Answer::WhenTargetKnown}, {Step::Found, 1200, Mail}}},
        {"a newer press drops what the older held",
         {{Step::Press, 0},
          {Step::Launch, 5, Mail, Answer::WhenTargetKnown},
          {Step::Press, 10},
          {Step::Found, 20, Mail, {}, {}, 1},
          {Step::Launch, 30, Mail, Answer::WhenTargetKnown}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PressAttribution presses;
        const Clock::time_point start{};
        std::uint64_t id = 0;
        for (const Step& step : c.steps) {
            const auto at = start + std::chrono::milliseconds(step.ms);
            switch (step.kind) {
            case Step::Press:
                presses.pressed(++id, at);
                break;
            case Step::Found:
                EXPECT_EQ(presses.targetFound(step.press == 0 ? id : step.press, step.url, at).launch, step.released)
                    << "at " << step.ms << " ms";
                break;
            case Step::Launch:
                EXPECT_EQ(presses.launch(*step.url, at), step.expected) << "at " << step.ms << " ms";
                break;
            }
        }
    }
}

TEST(PressAttribution, OnlyThePressesFirstRefusalOfItsLinkIsTold) {
    const std::string blank = "https://library.example.org/catalogue";
    const std::string foreign = "https://evil.example/login";
    const Clock::time_point start{};
    PressAttribution presses;
    EXPECT_EQ(presses.tell(Refusal::NewWindow, blank), Answer::Never) << "no press";
    presses.pressed(1, start);
    EXPECT_EQ(presses.tell(Refusal::NewWindow, foreign), Answer::WhenTargetKnown);
    EXPECT_EQ(presses.tell(Refusal::NewWindow, blank), Answer::WhenTargetKnown);
    const auto released = presses.targetFound(1, blank, start);
    ASSERT_TRUE(released.refusal.has_value());
    EXPECT_EQ(released.refusal->url, blank);
    // The same press brings nothing more, its own link included.
    EXPECT_EQ(presses.tell(Refusal::Download, blank), Answer::Never);
    EXPECT_EQ(presses.tell(Refusal::NewWindow, foreign), Answer::Never);
    presses.pressed(2, start);
    presses.targetFound(2, std::nullopt, start);
    EXPECT_EQ(presses.tell(Refusal::NewWindow, foreign), Answer::Never) << "a press on plain text";
    // The page's print() names no address: a press of its second, told nothing yet.
    EXPECT_TRUE(presses.tellWithoutAddress(start + std::chrono::milliseconds(300)));
    EXPECT_FALSE(presses.tellWithoutAddress(start + std::chrono::milliseconds(400)));
    presses.pressed(3, start);
    EXPECT_FALSE(presses.tellWithoutAddress(start + std::chrono::milliseconds(1500)));
}

using DesktopLaunchTest = testing::ReadyShellTest;

// What a frame or a page does during the user's press, as the engine reports
// it: a navigation of the main frame with the user's gesture.
const NavigationAction FramesMail{Evil, false, true, true};

TEST_F(DesktopLaunchTest, APlainMailLinkLaunchesOnceAndNoFrameLaunchesAtAll) {
    const NavigationAction mail{Mail, false, true, true};
    EXPECT_EQ(view().navigate(mail), NavigationPolicy::Cancel) << "no press yet";
    view().press(Mail);
    EXPECT_EQ(view().navigate(mail), NavigationPolicy::Cancel) << "the page stays";
    for (int i = 0; i < 200; ++i)
        view().navigate(mail);
    EXPECT_EQ(view().desktopLaunches, Strings{Mail});
    // A link the engine shows goes on as always, press or not.
    EXPECT_EQ(view().navigate({"https://localhost:8443/next", false, true, false}), NavigationPolicy::Allow);

    struct Case {
        const char* what;
        // What the press hit in the main document, as the backend's script found it.
        std::optional<std::string> pressed;
    };
    const std::vector<Case> cases{
        // The focus was in a frame; a click on plain text fires its blur.
        {"a press on plain text while a frame's blur handler navigates", std::nullopt},
        // A press in a frame armed its timer; a press on the page 250 ms later.
        {"a frame's timer after a press on the page", std::nullopt},
        // The script finds the host, which lies in no link.
        {"a frame inside a closed shadow root", std::nullopt},
        // Lower-case frame elements are frames too: no link.
        {"a frame of an XHTML document", std::nullopt},
        // The page's click handler posts the frame a message; the press hit the page's own link.
        {"a frame told by the page's click handler", Mail},
        // The press hit the page; the release lands on the frame moved under it.
        {"a frame moved under the pointer", std::nullopt},
    };
    Strings launched{Mail};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view().press(c.pressed);
        EXPECT_EQ(view().navigate(FramesMail), NavigationPolicy::Cancel);
        view().requestNewWindow(FramesMail);
        EXPECT_EQ(view().desktopLaunches, launched) << "the frame's address launched";
        // A press that hit the page's link still launches that link.
        view().navigate(mail);
        if (c.pressed)
            launched.push_back(Mail);
        EXPECT_EQ(view().desktopLaunches, launched);
    }
}

TEST_F(DesktopLaunchTest, ALaunchAskedBeforeThePressIsAnsweredWaitsForIt) {
    const std::uint64_t press = view().pressUnanswered();
    view().navigate(FramesMail);
    view().navigate({Mail, false, true, true});
    EXPECT_TRUE(view().desktopLaunches.empty());
    view().input().pressTargetFound(press, Mail);
    EXPECT_EQ(view().desktopLaunches, Strings{Mail});
    // The answer of a press that is not the latest is no one's.
    const std::uint64_t older = view().pressUnanswered();
    view().navigate({Mail, false, true, true});
    view().pressUnanswered();
    view().input().pressTargetFound(older, Mail);
    EXPECT_EQ(view().desktopLaunches, Strings{Mail});
}

TEST_F(DesktopLaunchTest, ALaunchNoApplicationTakesIsToldWithTheAddressAndCopyAddress) {
    view().schemesWithoutApplication = {"mailto", "https"};
    const std::string office = "mailto:office@example.org?subject=Lab%20report";
    view().press(office);
    view().navigate({office, false, true, true});
    ASSERT_TRUE(view().notice().has_value());
    EXPECT_EQ(view().notice()->text, "No application is set up to open mailto: links.");
    EXPECT_EQ(view().notice()->address, "office@example.org?subject=Lab%20report");
    EXPECT_EQ(buttonLabels(*view().notice()), Strings{"Copy address"});
    view().ui().noticeActionChosen(view().notice()->id, NoticeAction::CopyAddress);
    EXPECT_EQ(view().clipboard, Strings{"office@example.org?subject=Lab%20report"});
    EXPECT_FALSE(view().notice().has_value());

    // Every way to the desktop fails the same way: Open in browser too.
    const std::string blank = "https://library.example.org/catalogue";
    view().press(blank);
    view().requestNewWindow({blank, false, true, true});
    view().ui().noticeActionChosen(view().notice()->id, NoticeAction::OpenInBrowser);
    ASSERT_TRUE(view().notice().has_value());
    EXPECT_EQ(view().notice()->text, "No application is set up to open https: links.");
    EXPECT_EQ(view().notice()->address, "library.example.org");
    view().ui().noticeActionChosen(view().notice()->id, NoticeAction::CopyAddress);
    EXPECT_EQ(view().clipboard.back(), blank);
    EXPECT_TRUE(view().desktopLaunches.empty());
}

TEST_F(DesktopLaunchTest, TheContextMenusOpenLinkAndOpenLinkInBrowser) {
    // Open Link on the mail link the right-click hit: launched whenever chosen.
    view().press(Mail);
    view().openContextMenu({{platform::ContextMenuEntry::OpenLink, platform::ContextMenuItemKind::Action, Mail}});
    view().navigate({Mail, false, true, false, NavigationOrigin::OpenLinkEntry});
    EXPECT_EQ(view().desktopLaunches, Strings{Mail});
    // Open Link on a mail link the press did not hit (a frame's) does nothing.
    view().navigate({Evil, false, true, false, NavigationOrigin::OpenLinkEntry});
    view().requestNewWindow({Evil, false, true, false, NavigationOrigin::OpenLinkEntry});
    EXPECT_EQ(view().desktopLaunches, Strings{Mail});
    // Open Link in Browser: the engine's new-window request for the link.
    const std::string link = "https://localhost:8443/course/8";
    view().requestNewWindow({link, false, true, false, NavigationOrigin::OpenLinkInBrowserEntry});
    EXPECT_EQ(view().desktopLaunches, (Strings{Mail, link}));
    for (const std::string refused : {"https://127.0.0.1:21080@evil.example/", "file:///etc/passwd", Mail.c_str()})
        view().requestNewWindow({refused, false, true, false, NavigationOrigin::OpenLinkInBrowserEntry});
    EXPECT_EQ(view().desktopLaunches, (Strings{Mail, link}));
    EXPECT_EQ(view().loadedUrls.size(), 1u) << "nothing loaded here";
}

TEST_F(DesktopLaunchTest, ThePagesPrintIsToldWithTheApplicationsPrint) {
    // Without a press: refused silently.
    host().pagePrintRefused();
    EXPECT_FALSE(view().notice().has_value());
    view().press();
    host().pagePrintRefused();
    ASSERT_TRUE(view().notice().has_value());
    EXPECT_EQ(view().notice()->text, "This page cannot print by itself.");
    EXPECT_EQ(view().notice()->address, "");
    EXPECT_EQ(buttonLabels(*view().notice()), Strings{"Print\u2026"});
    view().ui().noticeActionChosen(view().notice()->id, NoticeAction::Print);
    EXPECT_EQ(view().printDialogs, 1);
    // The page's own print() of a frame (the engine's) opens no dialog.
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(view().pagePrints());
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
