// The window lifecycle through the headless backend: close, quit, reopen,
// several windows, prevention, posting, creation failures and clean-up.

#include <gtest/gtest.h>

#include <thread>

#include "shell/page/web_view_host.h"
#include "shell_test_support.h"

namespace lexora {
namespace {

using testing::ShellHarness;
using Events = std::vector<std::string>;

TEST(ShellLifecycle, ClosingTheWindowEndsWithDestroyedExitRequestedExitAndStatusZero) {
    ShellHarness shell;
    // Steps given to then() run while run() turns the loop, so the checks behind run() see the
    // final state. Here nothing asks for an exit: closing the last window leads to it, which is
    // why ExitRequested carries no code and the status is 0.
    shell.then([&] {
        ASSERT_EQ(shell.app.windows().size(), 1u);
        shell.window().pressCloseButton();
    });
    EXPECT_EQ(shell.run(), 0);
    EXPECT_EQ(shell.events, (Events{"Ready", "WindowEvent main CloseRequested", "WindowEvent main Destroyed",
                                    "ExitRequested none", "Exit"}));
    EXPECT_TRUE(shell.app.windows().empty());
    // The backend, the label registry and the loop each keep their own record of the window, and
    // all of them must have let go of it.
    EXPECT_FALSE(shell.state->labels.hasWindow("main"));
    EXPECT_FALSE(shell.state->labels.hasWebView("main"));
    EXPECT_EQ(shell.loop->windowCount(), 0u);
}

TEST(ShellLifecycle, QuittingReportsOnlyExit) {
    ShellHarness shell;
    // Terminating skips the close path, so there is no CloseRequested, Destroyed or ExitRequested.
    // Work that has to happen on every way out can only hang on Exit.
    shell.then([&] { shell.app.terminate(); });
    EXPECT_EQ(shell.run(), 0);
    EXPECT_EQ(shell.events, (Events{"Ready", "Exit"}));
    // The window is not closed first.
    EXPECT_EQ(shell.app.windows().size(), 1u);
    EXPECT_FALSE(shell.window().closed());
}

TEST(ShellLifecycle, DockClickWithAMinimisedWindowChangesNothing) {
    ShellHarness shell;
    // Starts as the opposite of the expected answer, so the check fails if the step never runs.
    bool answer = true;
    shell.then([&] {
        shell.window().miniaturize();
        answer = shell.app.clickDockIcon();
    });
    // The state is read in a step of its own, after the click has been handled, so a window
    // restored in between would be noticed.
    shell.then([&] {
        EXPECT_TRUE(shell.window().isMiniaturized());
        shell.app.terminate();
    });
    EXPECT_EQ(shell.run(), 0);
    EXPECT_FALSE(answer);
    // The Focused entry comes from minimising, which takes the focus away. The log does not tell
    // gain from loss.
    EXPECT_EQ(shell.events, (Events{"Ready", "WindowEvent main Focused", "Reopen hidden", "Exit"}));
}

TEST(ShellLifecycle, DockClickWithAVisibleWindowKeepsThePlatformsHandling) {
    ShellHarness shell;
    bool answer = false;
    shell.then([&] {
        answer = shell.app.clickDockIcon();
        shell.app.terminate();
    });
    EXPECT_EQ(shell.run(), 0);
    EXPECT_TRUE(answer);
    EXPECT_EQ(shell.events, (Events{"Ready", "Reopen visible", "Exit"}));
}

TEST(ShellLifecycle, ASecondLaunchBringsTheWindowForwardMinimisedOrNot) {
    for (const bool minimised : {true, false}) {
        SCOPED_TRACE(minimised ? "minimised" : "shown");
        ShellHarness shell;
        // Empty until the launch has answered, and an empty optional equals no value, so a step
        // that never ran cannot pass.
        std::optional<platform::Relaunch> answer;
        shell.then([&] {
            if (minimised)
                shell.window().miniaturize();
            answer = shell.app.launchAgain();
        });
        // Whichever way the window started, it must now be on screen and hold the focus. The event
        // lists below differ because only the minimised window loses the focus and gets it back.
        shell.then([&] {
            EXPECT_FALSE(shell.window().isMiniaturized());
            EXPECT_TRUE(shell.window().isKey());
            shell.app.terminate();
        });
        EXPECT_EQ(shell.run(), 0);
        EXPECT_EQ(answer, platform::Relaunch::BringWindowsForward);
        // The application layer hears the launch as a reopen, which it ignores;
        // the restored window has the focus back.
        EXPECT_EQ(shell.events, (minimised ? Events{"Ready", "WindowEvent main Focused", "Reopen hidden",
                                                    "WindowEvent main Focused", "Exit"}
                                           : Events{"Ready", "Reopen visible", "Exit"}));
    }
}

TEST(ShellLifecycle, ReopenFlagIsReturnedUnchanged) {
    for (const bool flag : {false, true}) {
        ShellHarness shell;
        bool answer = !flag;
        shell.then([&] {
            // The flag is passed explicitly and need not agree with the windows. With false the
            // window is in fact showing, and the answer must still be false: the loop hands back
            // what it was told and does not look for itself.
            answer = shell.app.clickDockIcon(flag);
            shell.app.terminate();
        });
        EXPECT_EQ(shell.run(), 0);
        EXPECT_EQ(answer, flag);
    }
}

TEST(ShellLifecycle, SecureRestorableStateIsSupported) {
    ShellHarness shell;
    // Asked through the interface by which the platform talks to the loop, so the answer is the
    // one an application object would get.
    platform::ApplicationDelegate& delegate = *shell.loop;
    EXPECT_TRUE(delegate.supportsSecureRestorableState());
}

TEST(ShellLifecycle, OpenedIsReportedAndIgnored) {
    ShellHarness shell;
    shell.then([&] {
        shell.app.openUrls({"https://example.org/course"});
        EXPECT_EQ(shell.app.windows().size(), 1u);
        // The opened address must not reach the page: the only load is still the one from
        // start-up.
        EXPECT_EQ(shell.webView().loadedUrls, (std::vector<std::string>{testing::TestSiteUrl}));
        shell.app.terminate();
    });
    EXPECT_EQ(shell.run(), 0);
    EXPECT_EQ(shell.events, (Events{"Ready", "Opened", "Exit"}));
}

// The second window copies the main record and changes only the label, since two windows with one
// label make the setup fail. The order matters to the tests, which reach "second" as window 1.
settings::SettingsBundle twoWindowSettings() {
    auto bundle = testing::testSettings();
    auto second = settings::mainWindowRecord();
    second.label = "second";
    bundle.record.app.windows.push_back(second);
    return bundle;
}

TEST(ShellLifecycle, ClosingOneOfTwoWindowsKeepsTheApplicationAlive) {
    ShellHarness shell(twoWindowSettings());
    shell.then([&] {
        ASSERT_EQ(shell.app.windows().size(), 2u);
        shell.window(1).pressCloseButton();
    });
    // By this step the close has run to its end. Destroyed is the latest event and no
    // ExitRequested follows it, because a window is left.
    shell.then([&] {
        EXPECT_EQ(shell.app.windows().size(), 1u);
        EXPECT_TRUE(shell.state->labels.hasWindow("main"));
        EXPECT_FALSE(shell.state->labels.hasWindow("second"));
        EXPECT_EQ(shell.events.back(), "WindowEvent second Destroyed");
        shell.window(0).pressCloseButton();
    });
    EXPECT_EQ(shell.run(), 0);
    EXPECT_EQ(shell.events,
              (Events{"Ready", "WindowEvent second CloseRequested", "WindowEvent second Destroyed",
                      "WindowEvent main CloseRequested", "WindowEvent main Destroyed", "ExitRequested none", "Exit"}));
}

TEST(ShellLifecycle, WindowsOfTheRecordAreCreatedInOrderOnlyWhenCreateIsSet) {
    auto bundle = twoWindowSettings();
    auto skipped = settings::mainWindowRecord();
    skipped.label = "skipped";
    skipped.create = false;
    // The skipped record is put between the other two, which shows that it neither stops the
    // creation of later windows nor disturbs their order.
    bundle.record.app.windows.insert(bundle.record.app.windows.begin() + 1, skipped);
    ShellHarness shell(std::move(bundle));
    shell.then([&] {
        EXPECT_EQ(shell.state->labels.windowLabels(), (std::vector<std::string>{"main", "second"}));
        ASSERT_EQ(shell.app.createdWindows.size(), 2u);
        shell.app.terminate();
    });
    EXPECT_EQ(shell.run(), 0);
}

TEST(ShellLifecycle, APageListenerForCloseRequestedKeepsTheWindowOpen) {
    ShellHarness shell;
    std::vector<std::string> offered;
    // The listener only records the payload and prevents nothing itself. Being registered for this
    // window and event name is enough to hold back the close, which is then left to the page.
    shell.state->pageEventListeners.listen("main", "veska://close-requested",
                                           [&](const std::string& payload) { offered.push_back(payload); });
    shell.then([&] { shell.window().pressCloseButton(); });
    // Looking one step later gives a close that was not held back the time to go through.
    shell.then([&] {
        EXPECT_FALSE(shell.window().closed());
        EXPECT_TRUE(shell.state->labels.hasWindow("main"));
        shell.app.terminate();
    });
    EXPECT_EQ(shell.run(), 0);
    EXPECT_EQ(offered, (std::vector<std::string>{"null"}));
    EXPECT_EQ(shell.events, (Events{"Ready", "WindowEvent main CloseRequested", "Exit"}));
}

TEST(ShellLifecycle, APreventSentAfterTheListenersReturnedHasNoEffect) {
    ShellHarness shell;
    // The handle is copied out of the event so that it can be used after the listeners have
    // returned.
    std::optional<shell::PreventHandle> kept;
    shell.onEvent = [&](const shell::RunEvent& event) {
        if (const auto* window = std::get_if<shell::run_event::WindowEvent>(&event)) {
            if (const auto* close = std::get_if<shell::window_event::CloseRequested>(&window->event))
                kept = close->prevent;
        }
        // This calls the handle of the earlier CloseRequested, not the one that ExitRequested
        // brings. By now the decision on the close has been taken and the window is gone. The
        // optional is filled because the close request comes before the exit request.
        if (std::holds_alternative<shell::run_event::ExitRequested>(event))
            kept->prevent();
    };
    shell.then([&] { shell.window().pressCloseButton(); });
    EXPECT_EQ(shell.run(), 0);
    ASSERT_TRUE(kept.has_value());
    // The late call leaves no trace in the handle either: it is dropped, not stored for later.
    EXPECT_FALSE(kept->readPrevented());
    EXPECT_EQ(shell.events.back(), "Exit");
}

TEST(ShellLifecycle, APreventedExitKeepsTheLoopRunningUntilAnExitWithACode) {
    ShellHarness shell;
    bool preventedOnce = false;
    shell.onEvent = [&](const shell::RunEvent& event) {
        if (const auto* exit = std::get_if<shell::run_event::ExitRequested>(&event)) {
            // Only the first request is held back. Without this guard the request with code 3
            // would be prevented as well.
            if (!preventedOnce) {
                preventedOnce = true;
                exit->prevent.prevent();
            }
        }
    };
    const auto proxy = shell.loop->proxy();
    shell.then([&] { shell.window().pressCloseButton(); });
    shell.then([&] {
        // The step running at all shows that the loop goes on with no window left. From here the
        // proxy ends it: the code 3 shows up in a second ExitRequested and becomes the result of
        // run().
        EXPECT_EQ(shell.loop->windowCount(), 0u);
        EXPECT_TRUE(proxy.requestExit(3));
    });
    EXPECT_EQ(shell.run(), 3);
    EXPECT_EQ(shell.events, (Events{"Ready", "WindowEvent main CloseRequested", "WindowEvent main Destroyed",
                                    "ExitRequested none", "ExitRequested 3", "Exit"}));
}

TEST(ShellLifecycle, PostedMessagesArriveInPostingOrderFromAnotherThread) {
    ShellHarness shell;
    std::vector<std::string> received;
    shell.onEvent = [&](const shell::RunEvent& event) {
        if (const auto* user = std::get_if<shell::run_event::UserEvent>(&event)) {
            // std::get throws unless the message is a MenuEvent, the only kind this test posts.
            received.push_back(std::get<shell::MenuEvent>(user->message).itemId);
            // The loop is ended only when the third message has arrived, since one still under way
            // at that point would be lost.
            if (received.size() == 3)
                shell.app.terminate();
        }
    };
    const auto proxy = shell.loop->proxy();
    // The thread starts before run(), so messages may be posted before the loop turns. They must
    // be accepted and kept until it does. The proxy is captured by value, which gives the thread a
    // copy of its own.
    std::thread poster([proxy] {
        for (const char* id : {"a", "b", "c"})
            EXPECT_TRUE(proxy.post(shell::MenuEvent{id}));
    });
    EXPECT_EQ(shell.run(), 0);
    poster.join();
    EXPECT_EQ(received, (std::vector<std::string>{"a", "b", "c"}));
    // The loop has ended: a post is refused and dropped.
    EXPECT_FALSE(proxy.post(shell::MenuEvent{"late"}));
}

TEST(ShellLifecycle, AnotherThreadWaitsForAnAnswerFromTheMainThread) {
    ShellHarness shell;
    const auto proxy = shell.loop->proxy();
    const auto mainThread = std::this_thread::get_id();
    // Begins as an error, so a call that never happened cannot be taken for an answer.
    Result<std::string> answer = makeError("not asked");
    std::thread asking;
    shell.then([&] {
        // The thread is started from a step and not joined there. It waits for work that the main
        // thread has to do, so a main thread waiting for it in turn would block both for good.
        asking = std::thread([&] {
            answer = proxy.callOnMainThread<std::string>([&] {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                return shell.window().title();
            });
            // Posted only when the answer is in. The handler below ends the loop on this message,
            // so the loop cannot stop while the call is still waiting.
            EXPECT_TRUE(proxy.post(shell::MenuEvent{"answered"}));
        });
    });
    shell.onEvent = [&](const shell::RunEvent& event) {
        if (std::holds_alternative<shell::run_event::UserEvent>(event))
            shell.app.terminate();
    };
    EXPECT_EQ(shell.run(), 0);
    // The join comes before answer is read: the other thread writes it, and joining makes that
    // write complete and visible here.
    asking.join();
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(answer.value(), "Ovrel Lexora LMS");
    // Once the loop has ended the work never runs.
    EXPECT_FALSE(proxy.callOnMainThread<int>([] { return 1; }).ok());
}

TEST(ShellLifecycle, APostAfterTheLoopIsDestroyedIsDropped) {
    ShellHarness shell;
    const auto proxy = shell.loop->proxy();
    // The proxy outlives the loop and must notice that it is gone: both calls below report false
    // and do not touch the destroyed object.
    shell.loop.reset();
    EXPECT_FALSE(proxy.post(shell::MenuEvent{"1"}));
    EXPECT_FALSE(proxy.runOnMainThread([] { ADD_FAILURE() << "ran after the loop was gone"; }));
}

TEST(ShellLifecycle, CleanUpBeforeExitEmptiesEveryResourceTable) {
    ShellHarness shell;
    shell::ResourceTable* windowTable = nullptr;
    shell::ResourceTable* webViewTable = nullptr;
    shell.then([&] {
        const auto id = shell.loop->windowWithLabel("main");
        ASSERT_TRUE(id.has_value());
        // The two pointers are used after run() has returned. That works because quitting does not
        // close the window, so the tables still exist and can be asked for their size.
        windowTable = shell.loop->windowResources(*id);
        webViewTable = &shell.state->labels.webView("main")->resources();
        // One entry goes into each of the three levels, application, window and web view, so a
        // table left out of the clean-up is noticed.
        shell.state->resources.add(std::make_shared<int>(1));
        windowTable->add(std::make_shared<int>(2));
        webViewTable->add(std::make_shared<int>(3));
        shell.app.terminate();
    });
    EXPECT_EQ(shell.run(), 0);
    EXPECT_EQ(shell.state->resources.size(), 0u);
    ASSERT_NE(windowTable, nullptr);
    EXPECT_EQ(windowTable->size(), 0u);
    EXPECT_EQ(webViewTable->size(), 0u);
}

TEST(ShellLifecycle, MinimumContentSizeHoldsAgainstAUserResize) {
    ShellHarness shell;
    shell.then([&] {
        auto& window = shell.window();
        // Both sides are below the minimum of 1180x780 and are raised to it. The inner size is in
        // pixels, twice that at the screen's factor of 2: 2360x1560.
        window.userResize({1000, 700});
        EXPECT_EQ(window.contentSize(), (platform::LogicalSize{1180, 780}));
        EXPECT_EQ(window.innerSize(), (platform::PhysicalSize{2360, 1560}));
        // Each side is limited on its own: the width of 1200 is kept and only the height goes from
        // 500 up to 780.
        window.userResize({1200, 500});
        EXPECT_EQ(window.contentSize(), (platform::LogicalSize{1200, 780}));
        shell.app.terminate();
    });
    EXPECT_EQ(shell.run(), 0);
    EXPECT_EQ(shell.events, (Events{"Ready", "WindowEvent main Resized", "WindowEvent main Resized", "Exit"}));
}

TEST(ShellLifecycle, AScaleFactorChangeIsReportedWithTheNewInnerSize) {
    ShellHarness shell;
    // A copy of the event's contents, checked once the loop has ended.
    std::optional<shell::window_event::ScaleFactorChanged> change;
    shell.onEvent = [&](const shell::RunEvent& event) {
        if (const auto* window = std::get_if<shell::run_event::WindowEvent>(&event)) {
            if (const auto* scale = std::get_if<shell::window_event::ScaleFactorChanged>(&window->event))
                change = *scale;
        }
    };
    shell.then([&] {
        shell.app.changeScreen({1280, 800}, 1.0);
        shell.app.terminate();
    });
    EXPECT_EQ(shell.run(), 0);
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(change->scaleFactor, 1.0);
    // The content keeps its 1440x920 points, so at factor 1 the pixel size is the same, where it
    // was 2880x1840 at factor 2. The open window is not shrunk, although the new screen is
    // smaller.
    EXPECT_EQ(change->innerSize, (platform::PhysicalSize{1440, 920}));
}

TEST(ShellLifecycle, AWindowMadeAfterAScreenChangeIsPlacedOnTheNewWorkArea) {
    ShellHarness shell;
    shell.then([&] {
        // On the 1728x1117 screen at 2x (work area 3456x2184 px) the window fits and is centred:
        //   x = (3456 - 2880) / 2 = 288 px -> 144 pt; y = (2184 - 1840) / 2 = 172 px -> 86 pt
        // 1280x800 points at 1x keeps the 25-point menu bar: work area 1280x775 px,
        // too small for the window with its 28-point title bar, so it is fitted:
        //   width 1280 at x 0; height 775 - 28 = 747 at y 25 + 28 = 53; the minimum
        //   height gives way to 747, the minimum width of 1180 still fits.
        shell.app.changeScreen({1280, 800}, 1.0);
        auto record = settings::mainWindowRecord();
        // A fresh label is needed because "main" is still open and its label is taken.
        record.label = "later";
        ASSERT_TRUE(shell.layer->createWindow(record).ok());
        ASSERT_EQ(shell.app.createdWindows.size(), 2u);
        // createdWindows holds what each window was made with, so the first entry still shows the
        // placement on the old screen.
        EXPECT_EQ(shell.app.createdWindows[0].position, (platform::LogicalPosition{144, 86}));
        EXPECT_EQ(shell.app.createdWindows[0].contentSize, (platform::LogicalSize{1440, 920}));
        EXPECT_EQ(shell.app.createdWindows[0].minContentSize, (platform::LogicalSize{1180, 780}));
        EXPECT_EQ(shell.app.createdWindows[1].position, (platform::LogicalPosition{0, 53}));
        EXPECT_EQ(shell.app.createdWindows[1].contentSize, (platform::LogicalSize{1280, 747}));
        EXPECT_EQ(shell.app.createdWindows[1].minContentSize, (platform::LogicalSize{1180, 747}));
        shell.app.terminate();
    });
    EXPECT_EQ(shell.run(), 0);
}

// One way for the setup to fail. The arrange function gets a fresh harness before Ready is handled
// and either tells the headless backend to fail its next creation or changes the settings record.
struct CreationFailureCase {
    const char* name;
    std::function<void(ShellHarness&)> arrange;
    std::string expectedReport;
};

TEST(ShellLifecycle, WindowCreationFailuresAreReportedForTheFatalMessage) {
    const std::vector<CreationFailureCase> cases{
        {"native window", [](ShellHarness& s) { s.app.failNextWindow = "no NSWindow"; },
         "Failed to setup app: failed to create window"},
        {"native web view", [](ShellHarness& s) { s.app.failNextWebView = "engine missing"; },
         "Failed to setup app: failed to create webview: engine missing"},
        {"bad label",
         [](ShellHarness& s) { s.state->settings.record.app.windows.front().label = "main window"; },
         "Failed to setup app: Window labels must only include alphanumeric characters, `-`, `/`, `:` and `_`."},
        {"data URL",
         [](ShellHarness& s) {
             s.state->settings.record.app.windows.front().url = settings::ExternalUrl{"data:text/html,<p>hi</p>"};
         },
         "Failed to setup app: failed to create webview: data URLs are not supported in this build: the page URL "
         "must not be a data URL"},
        {"label in use",
         [](ShellHarness& s) { s.state->settings.record.app.windows.push_back(settings::mainWindowRecord()); },
         "Failed to setup app: a window with label `main` already exists"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ShellHarness shell;
        testCase.arrange(shell);
        // Ready is handed to the layer directly and not through run(), so the error comes back as
        // a value. The report is built from it without ending the process. The backend's reason
        // appears in the report for a web view ("engine missing") but not for a window, where "no
        // NSWindow" is left out.
        auto handled = shell.layer->handle(shell::run_event::Ready{});
        ASSERT_FALSE(handled.ok());
        EXPECT_EQ(shell::ApplicationLayer::setupFailureReport(handled.error()), testCase.expectedReport);
    }
}

TEST(ShellLifecycle, AFailedWebViewLeavesNoWindowRegistered) {
    ShellHarness shell;
    shell.app.failNextWebView = "engine missing";
    // The failure concerns only the web view, yet the window that was to hold it must go too: from
    // the loop's count, from the labels and from the backend. A label left behind would block a
    // later window of that name.
    ASSERT_FALSE(shell.layer->handle(shell::run_event::Ready{}).ok());
    EXPECT_EQ(shell.loop->windowCount(), 0u);
    EXPECT_FALSE(shell.state->labels.hasWindow("main"));
    EXPECT_TRUE(shell.app.windows().empty());
}

TEST(ShellLifecycle, WindowEventsAreOfferedUnderTheirPageSideNames) {
    ShellHarness shell;
    std::vector<std::string> offered;
    for (const char* name : {"veska://resize", "veska://focus", "veska://blur", "veska://destroyed"}) {
        // The name is captured by value as a pointer to a string literal, which stays good after
        // the loop variable is gone. The result list is captured by reference and lives until the
        // test ends.
        shell.state->pageEventListeners.listen("main", name, [&offered, name](const std::string& payload) {
            offered.push_back(std::string(name) + " " + payload);
        });
    }
    shell.then([&] {
        // 1300x800 is above the minimum size, so it is kept, and the payload gives pixels:
        // 2600x1600 at factor 2. The one focus event of the shell reaches the page under two
        // names, blur with false and focus with true.
        shell.window().userResize({1300, 800});
        shell.window().miniaturize();
        shell.window().deminiaturize();
        // Nobody listens for the close request here, so the window does close and the page side is
        // told that it was destroyed.
        shell.window().pressCloseButton();
    });
    EXPECT_EQ(shell.run(), 0);
    EXPECT_EQ(offered, (std::vector<std::string>{"veska://resize {\"height\":1600,\"width\":2600}",
                                                 "veska://blur false", "veska://focus true",
                                                 "veska://destroyed null"}));
}

}  // namespace
}  // namespace lexora
