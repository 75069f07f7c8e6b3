// Which shortcuts act before the page sees them (Quit, Close Window, leaving
// full screen), which the page may keep but not block (every other shortcut
// of the application's: it acts when the page does not answer in time), and
// which are the page's own (editing), each pressed as a key the core matches
// to the menu; and the context menu's Open Link on a link aimed at a new
// window.

#include <gtest/gtest.h>

#include <set>

#include "shell/page/page_policy.h"
#include "shell/page/shortcut_router.h"
#include "shell/page/shortcut_routing.h"
#include "shell/page/web_view_host.h"
#include "shell_test_support.h"

namespace lexora::shell {
namespace {

using platform::MenuAction;
using platform::TerminationReason;
using platform::WindowMode;
using testing::ShellHarness;
using PageAnswer = headless::HeadlessWebView::PageAnswer;
using Outcome = headless::HeadlessWebView::ShortcutOutcome;

constexpr const char* Course = testing::CoursePage;

struct Row {
    MenuAction action;
    WindowMode mode;
    ShortcutClass expected;
};

// Every action a menu shortcut can carry, in both modes.
const std::vector<Row> Rows{
    {MenuAction::Terminate, WindowMode::Windowed, ShortcutClass::Reserved},
    {MenuAction::Terminate, WindowMode::FullScreen, ShortcutClass::Reserved},
    {MenuAction::PerformClose, WindowMode::Windowed, ShortcutClass::Reserved},
    {MenuAction::PerformClose, WindowMode::FullScreen, ShortcutClass::Reserved},
    {MenuAction::ToggleFullScreen, WindowMode::FullScreen, ShortcutClass::Reserved},
    {MenuAction::GoBack, WindowMode::Windowed, ShortcutClass::Reserved},
    {MenuAction::GoForward, WindowMode::FullScreen, ShortcutClass::Reserved},
    {MenuAction::ToggleFullScreen, WindowMode::Windowed, ShortcutClass::PageFirst},
    {MenuAction::OpenMenuBar, WindowMode::Windowed, ShortcutClass::PageFirst},
    {MenuAction::OpenMenuBar, WindowMode::FullScreen, ShortcutClass::PageFirst},
    {MenuAction::Find, WindowMode::Windowed, ShortcutClass::PageFirst},
    {MenuAction::Find, WindowMode::FullScreen, ShortcutClass::PageFirst},
    {MenuAction::FindNext, WindowMode::Windowed, ShortcutClass::PageFirst},
    {MenuAction::FindPrevious, WindowMode::Windowed, ShortcutClass::PageFirst},
    {MenuAction::ZoomIn, WindowMode::Windowed, ShortcutClass::PageFirst},
    {MenuAction::ZoomOut, WindowMode::FullScreen, ShortcutClass::PageFirst},
    {MenuAction::ActualSize, WindowMode::Windowed, ShortcutClass::PageFirst},
    {MenuAction::Print, WindowMode::Windowed, ShortcutClass::PageFirst},
    {MenuAction::Reload, WindowMode::Windowed, ShortcutClass::PageFirst},
    {MenuAction::ReloadFromOrigin, WindowMode::FullScreen, ShortcutClass::PageFirst},
    {MenuAction::PerformMiniaturize, WindowMode::Windowed, ShortcutClass::PageFirst},
    {MenuAction::PerformZoom, WindowMode::Windowed, ShortcutClass::PageFirst},
    {MenuAction::Hide, WindowMode::Windowed, ShortcutClass::PageFirst},
    {MenuAction::HideOtherApplications, WindowMode::Windowed, ShortcutClass::PageFirst},
    {MenuAction::FireMenuItemAction, WindowMode::Windowed, ShortcutClass::PageFirst},
    {MenuAction::Copy, WindowMode::Windowed, ShortcutClass::PageOwn},
    {MenuAction::Copy, WindowMode::FullScreen, ShortcutClass::PageOwn},
    {MenuAction::Cut, WindowMode::Windowed, ShortcutClass::PageOwn},
    {MenuAction::Paste, WindowMode::Windowed, ShortcutClass::PageOwn},
    {MenuAction::SelectAll, WindowMode::Windowed, ShortcutClass::PageOwn},
    {MenuAction::Undo, WindowMode::FullScreen, ShortcutClass::PageOwn},
    {MenuAction::Redo, WindowMode::Windowed, ShortcutClass::PageOwn},
};

std::string describe(const Row& row) {
    return "action " + std::to_string(int(row.action)) +
           (row.mode == WindowMode::FullScreen ? " in full screen" : " in a window");
}

// A running application with the main window, its site page committed,
// and the menu of the Linux desktop, which has a key for opening the menu
// bar and for leaving full screen.
using ShortcutTest = testing::ShellAfterReady<testing::AtStart::CoursePageCommitted, platform::Desktop::Linux>;

// The press of the first key of an action's item, or F10 for the menu bar.
platform::KeyPress pressOf(const headless::HeadlessApplication& app, MenuAction action) {
    platform::KeyPress press;
    static std::uint64_t nextTime = 1000;
    press.stamp.time = nextTime++;
    if (action == MenuAction::OpenMenuBar) {
        press.readings.push_back({"F10", 0, false});
        press.opensMenuBar = true;
    } else if (const platform::NativeMenuItem* item = app.firstItemWithKey(action)) {
        press.readings.push_back({item->keyEquivalent, item->modifierMask, false});
    }
    return press;
}

TEST(ShortcutRouting, EachActionByItsClassWhileThePageRunsAndOnceItsProcessIsGone) {
    for (const Row& row : Rows) {
        SCOPED_TRACE(describe(row));
        EXPECT_EQ(shortcutClass(row.action, row.mode), row.expected);
        const ShortcutRoute running = shortcutRoute(row.action, row.mode, ContentProcess::Running);
        switch (row.expected) {
        case ShortcutClass::Reserved:
            EXPECT_TRUE(running.actNow);
            EXPECT_FALSE(running.actUnlessAnsweredWithin.has_value());
            break;
        case ShortcutClass::PageFirst:
            EXPECT_FALSE(running.actNow);
            EXPECT_EQ(running.actUnlessAnsweredWithin, ShortcutAnswerTime);
            break;
        case ShortcutClass::PageOwn:
            EXPECT_FALSE(running.actNow);
            EXPECT_FALSE(running.actUnlessAnsweredWithin.has_value());
            break;
        }
        const ShortcutRoute gone = shortcutRoute(row.action, row.mode, ContentProcess::Gone);
        EXPECT_EQ(gone.actNow, row.expected != ShortcutClass::PageOwn);
    }
}

// What the core answers for the press of each action's key: the class's
// route, the action matched from the key.
void expectRoutedByClass(headless::HeadlessWebView& view, const headless::HeadlessApplication& app,
                         ContentProcess process) {
    // The rows' actions that have no key on this desktop.
    const std::set<MenuAction> keyless{MenuAction::None, MenuAction::PerformZoom, MenuAction::HideOtherApplications,
                                       MenuAction::FireMenuItemAction};
    // Back and Forward have somewhere to go (their keys do nothing otherwise).
    view.navigation().backForwardListChanged(true, true);
    for (const Row& row : Rows) {
        SCOPED_TRACE(describe(row));
        const platform::KeyPress press = pressOf(app, row.action);
        ASSERT_EQ(press.readings.empty() && !press.opensMenuBar, keyless.contains(row.action));
        if (keyless.contains(row.action))
            continue;
        const platform::KeyAnswer answer = view.input().keyPressed(press, row.mode);
        const bool actsAtOnce =
            row.expected == ShortcutClass::Reserved ||
            (process == ContentProcess::Gone && row.expected == ShortcutClass::PageFirst);
        if (actsAtOnce) {
            EXPECT_EQ(answer.route, platform::KeyRoute::Taken);
            ASSERT_TRUE(answer.perform.has_value());
            EXPECT_EQ(answer.perform->action, row.action);
        } else if (row.expected == ShortcutClass::PageFirst) {
            EXPECT_EQ(answer, (platform::KeyAnswer{platform::KeyRoute::ToEngineHeld, std::nullopt}));
            EXPECT_EQ(view.timers().at(ShortcutRouter::AnswerTimer), ShortcutAnswerTime);
            // The page keeps it: the core lets go of it.
            view.input().heldKeyAnswered();
            EXPECT_FALSE(view.timers().contains(ShortcutRouter::AnswerTimer));
        } else {
            EXPECT_EQ(answer, platform::KeyAnswer{});
        }
    }
}

TEST_F(ShortcutTest, EachKeyIsMatchedToItsActionAndRoutedByItsClass) {
    expectRoutedByClass(view(), shell.app, ContentProcess::Running);
}

TEST_F(ShortcutTest, WithTheContentProcessGoneEveryApplicationShortcutActsAtOnce) {
    view().endContentProcess(TerminationReason::Crashed);
    expectRoutedByClass(view(), shell.app, ContentProcess::Gone);
    // Until a new page commits.
    view().commitNavigation(Course);
    EXPECT_EQ(view().input().keyPressed(pressOf(shell.app, MenuAction::Find), WindowMode::Windowed).route,
              platform::KeyRoute::ToEngineHeld);
    EXPECT_EQ(view().input().keyPressed(pressOf(shell.app, MenuAction::Terminate), WindowMode::Windowed).route,
              platform::KeyRoute::Taken);
}

TEST_F(ShortcutTest, WhatBecomesOfAKeyOnAPageThatTakesEveryKeyOrIsStuck) {
    struct Case {
        MenuAction action;
        WindowMode mode;
        PageAnswer answer;
        Outcome outcome;
    };
    const std::vector<Case> cases{
        // A page that calls preventDefault on every keydown keeps what it may keep...
        {MenuAction::Find, WindowMode::Windowed, PageAnswer::Keeps, Outcome::KeptByPage},
        {MenuAction::ToggleFullScreen, WindowMode::Windowed, PageAnswer::Keeps, Outcome::KeptByPage},
        {MenuAction::Copy, WindowMode::FullScreen, PageAnswer::Keeps, Outcome::KeptByPage},
        // ...but never Quit, Close Window or the way out of full screen.
        {MenuAction::ToggleFullScreen, WindowMode::FullScreen, PageAnswer::Keeps, Outcome::BeforePage},
        {MenuAction::Terminate, WindowMode::FullScreen, PageAnswer::Keeps, Outcome::BeforePage},
        {MenuAction::PerformClose, WindowMode::FullScreen, PageAnswer::Keeps, Outcome::BeforePage},
        {MenuAction::Terminate, WindowMode::Windowed, PageAnswer::Keeps, Outcome::BeforePage},
        // A key the page gives back goes on to the menu.
        {MenuAction::ZoomIn, WindowMode::Windowed, PageAnswer::GivesBack, Outcome::AfterPage},
        {MenuAction::OpenMenuBar, WindowMode::Windowed, PageAnswer::GivesBack, Outcome::AfterPage},
        {MenuAction::Copy, WindowMode::Windowed, PageAnswer::GivesBack, Outcome::AfterPage},
        // A page that does not answer: every shortcut of the application's acts without it...
        {MenuAction::OpenMenuBar, WindowMode::Windowed, PageAnswer::None, Outcome::WithoutPage},
        {MenuAction::OpenMenuBar, WindowMode::FullScreen, PageAnswer::None, Outcome::WithoutPage},
        {MenuAction::Find, WindowMode::Windowed, PageAnswer::None, Outcome::WithoutPage},
        {MenuAction::ZoomIn, WindowMode::Windowed, PageAnswer::None, Outcome::WithoutPage},
        {MenuAction::ToggleFullScreen, WindowMode::Windowed, PageAnswer::None, Outcome::WithoutPage},
        {MenuAction::ToggleFullScreen, WindowMode::FullScreen, PageAnswer::None, Outcome::BeforePage},
        // ...and editing, which only the page can do, waits for it.
        {MenuAction::Paste, WindowMode::Windowed, PageAnswer::None, Outcome::Lost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe({c.action, c.mode, ShortcutClass::Reserved}) + " answer " +
                     std::to_string(int(c.answer)));
        // Each in an application of its own: Quit and Close Window end it.
        ShellHarness fresh;
        fresh.app.desktopConventions = platform::Desktop::Linux;
        fresh.installDefaultMenu();
        ASSERT_TRUE(fresh.layer->handle(run_event::Ready{}).ok());
        fresh.webView().commitNavigation(Course);
        auto& page = fresh.webView();
        EXPECT_EQ(page.pressShortcut(c.action, c.mode, c.answer), c.outcome);
        // Close Window that acted took the web view with its window.
        if (c.action != MenuAction::PerformClose) {
            EXPECT_EQ(page.shortcuts, (std::vector<std::pair<MenuAction, Outcome>>{{c.action, c.outcome}}));
            // What acted is what the key was matched to, once.
            const bool acted = c.outcome == Outcome::BeforePage || c.outcome == Outcome::AfterPage ||
                               c.outcome == Outcome::WithoutPage;
            ASSERT_EQ(page.performedChoices.size(), acted ? 1u : 0u);
            if (acted) {
                EXPECT_EQ(page.performedChoices.front().action, c.action);
            }
            EXPECT_FALSE(page.heldKey().has_value());
            EXPECT_FALSE(page.timers().contains(ShortcutRouter::AnswerTimer));
        }
    }
}

TEST_F(ShortcutTest, ShortcutsThatActWithoutThePageReachIt) {
    // Zoom and find on a page that does not answer are carried out: the
    // core's answers reach the engine.
    view().pressShortcut(MenuAction::ZoomIn, WindowMode::Windowed, PageAnswer::None);
    EXPECT_EQ(view().zoomFactors.size(), 1u);
    view().pressShortcut(MenuAction::Find, WindowMode::FullScreen, PageAnswer::None);
    EXPECT_EQ(view().findBarShows, 1);
    // A page that keeps its key keeps it.
    view().pressShortcut(MenuAction::Find, WindowMode::Windowed, PageAnswer::Keeps);
    EXPECT_EQ(view().findBarShows, 1);
    // Reload after the page did not answer ends its stuck process first.
    view().pressShortcut(MenuAction::Reload, WindowMode::Windowed, PageAnswer::None);
    EXPECT_EQ(view().terminations, 1);
}

TEST_F(ShortcutTest, OpenLinkOnANewWindowLinkLoadsItHereOnlyAsTheUsersChoice) {
    struct Case {
        std::string url;
        platform::NavigationOrigin origin;
        bool userGesture;
        bool loadedHere;
    };
    using platform::NavigationOrigin;
    const std::vector<Case> cases{
        {"https://localhost:8443/course/8", NavigationOrigin::OpenLinkEntry, false, true},
        {"https://other.example/handout", NavigationOrigin::OpenLinkEntry, true, true},
        // The page's own click or window.open on a new-window link opens nothing.
        {"https://localhost:8443/course/8", NavigationOrigin::Page, true, false},
        {"https://localhost:8443/course/8", NavigationOrigin::Page, false, false},
        // A link a click here would not follow is not loaded either.
        {"zoommtg://meet.example/j/1", NavigationOrigin::OpenLinkEntry, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const std::size_t before = view().loadedUrls.size();
        platform::NavigationAction action{c.url, false, true, c.userGesture, c.origin};
        view().navigation().decideNewWindow(action);
        EXPECT_EQ(view().loadedUrls.size(), before + (c.loadedHere ? 1 : 0));
        if (c.loadedHere) {
            EXPECT_EQ(view().loadedUrls.back(), c.url);
        }
    }
}

}  // namespace
}  // namespace lexora::shell
