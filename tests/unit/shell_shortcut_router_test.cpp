// What the core does with a key press over its life, played through the
// headless backend without a display: the press the page may keep is held
// until the page gives it back, keeps it, or does not answer in time; the
// content process's end and a later press let go of it; a press given back
// after it acted does nothing; and a press outside the web view, one that
// is no shortcut, and an editing key the page gives back.

#include <gtest/gtest.h>

#include "shell/page/shortcut_router.h"
#include "shell/page/shortcut_routing.h"
#include "shell_test_support.h"

namespace lexora::shell {
namespace {

using platform::KeyAnswer;
using platform::KeyPress;
using platform::KeyRoute;
using platform::MenuAction;
using platform::WindowMode;

constexpr std::uint64_t Cmd = platform::ModifierCommand;
constexpr std::uint64_t Alt = platform::ModifierOption;

class ShortcutRouterTest
    : public testing::ShellAfterReady<testing::AtStart::CoursePageCommitted, platform::Desktop::Linux> {
protected:
    // A new press of these keys (each press has a stamp of its own).
    KeyPress press(const std::string& key, std::uint64_t modifiers, bool opensMenuBar = false) {
        KeyPress made;
        made.stamp.time = ++time_;
        made.readings.push_back({key, modifiers, false});
        made.opensMenuBar = opensMenuBar;
        return made;
    }
    KeyAnswer pressed(const KeyPress& key) { return view().input().keyPressed(key, WindowMode::Windowed); }
    KeyAnswer left(const KeyPress& key) { return view().input().keyLeftUnhandled(key, WindowMode::Windowed); }
    bool holding() { return view().timers().contains(ShortcutRouter::AnswerTimer); }
    std::vector<MenuAction> performed() {
        std::vector<MenuAction> actions;
        for (const auto& choice : view().performedChoices)
            actions.push_back(choice.action);
        return actions;
    }
    static KeyAnswer actsAs(MenuAction action, const KeyAnswer& answer) {
        return answer.perform && answer.perform->action == action ? answer : KeyAnswer{};
    }

    const KeyAnswer ToEngine{};
    const KeyAnswer Held{KeyRoute::ToEngineHeld, std::nullopt};
    const KeyAnswer TakenAlone{KeyRoute::Taken, std::nullopt};

private:
    std::uint64_t time_ = 0;
};

TEST_F(ShortcutRouterTest, APressThePageGivesBackBeforeItsAnswerActsOnceAfterThePage) {
    const KeyPress find = press("f", Cmd);
    EXPECT_EQ(pressed(find), Held);
    EXPECT_TRUE(holding());
    // Given back: it goes on through the toolkit to the menu.
    EXPECT_EQ(pressed(find), ToEngine);
    const KeyAnswer answer = left(find);
    EXPECT_EQ(answer.route, KeyRoute::Taken);
    EXPECT_EQ(actsAs(MenuAction::Find, answer), answer);
    EXPECT_FALSE(holding());
    EXPECT_EQ(view().heldKeyReleases, 1);
}

TEST_F(ShortcutRouterTest, APressThePageKeepsIsLetGo) {
    const KeyPress find = press("f", Cmd);
    EXPECT_EQ(pressed(find), Held);
    view().input().heldKeyAnswered();
    EXPECT_FALSE(holding());
    EXPECT_EQ(view().heldKeyReleases, 1);
    EXPECT_TRUE(performed().empty());
}

TEST_F(ShortcutRouterTest, APressWhoseTimeRunsOutActsWithoutThePageAndItsLateReturnDoesNothing) {
    const KeyPress find = press("f", Cmd);
    EXPECT_EQ(pressed(find), Held);
    EXPECT_EQ(view().timers().at(ShortcutRouter::AnswerTimer), ShortcutAnswerTime);
    ASSERT_TRUE(view().fireTimer(ShortcutRouter::AnswerTimer));
    EXPECT_EQ(performed(), std::vector<MenuAction>{MenuAction::Find});
    EXPECT_EQ(view().findBarShows, 1);
    // The page gives it back late: it does not act twice.
    EXPECT_EQ(pressed(find), TakenAlone);
    EXPECT_EQ(performed(), std::vector<MenuAction>{MenuAction::Find});
    // The page did not answer: Reload ends its process first.
    view().ui().performPageCommand(platform::PageCommand::Reload);
    EXPECT_EQ(view().terminations, 1);
}

TEST_F(ShortcutRouterTest, TheMenuBarKeyWithoutThePageGoesThroughTheToolkitAgain) {
    const KeyPress f10 = press("F10", 0, true);
    EXPECT_EQ(pressed(f10), Held);
    ASSERT_TRUE(view().fireTimer(ShortcutRouter::AnswerTimer));
    // The backend sent the press again, and the core answered it with the
    // choice it was matched to.
    EXPECT_EQ(performed(), std::vector<MenuAction>{MenuAction::OpenMenuBar});
    EXPECT_EQ(pressed(f10), TakenAlone);
    EXPECT_EQ(performed(), std::vector<MenuAction>{MenuAction::OpenMenuBar});
}

TEST_F(ShortcutRouterTest, AHeldPressActsWhenTheContentProcessEnds) {
    EXPECT_EQ(pressed(press("=", Cmd)), Held);
    view().endContentProcess(platform::TerminationReason::Crashed);
    EXPECT_EQ(performed(), std::vector<MenuAction>{MenuAction::ZoomIn});
    EXPECT_FALSE(holding());
}

TEST_F(ShortcutRouterTest, ALaterPressLetsGoOfTheFirstWhoseReturnStillActsOnce) {
    const KeyPress find = press("f", Cmd);
    const KeyPress zoom = press("=", Cmd);
    EXPECT_EQ(pressed(find), Held);
    // Typing meanwhile changes nothing.
    EXPECT_EQ(pressed(press("x", 0)), ToEngine);
    EXPECT_EQ(view().heldKeyReleases, 0);
    EXPECT_EQ(pressed(zoom), Held);
    EXPECT_EQ(view().heldKeyReleases, 1);
    EXPECT_EQ(pressed(find), ToEngine);
    EXPECT_EQ(left(find).route, KeyRoute::Taken);
    EXPECT_TRUE(holding());
    EXPECT_EQ(actsAs(MenuAction::ZoomIn, left(zoom)).route, KeyRoute::Taken);
    EXPECT_FALSE(holding());
}

TEST_F(ShortcutRouterTest, APressOutsideTheWebViewActsAtOnce) {
    // In the find bar, say: there is no page to wait for.
    const KeyAnswer answer = left(press("f", Cmd));
    EXPECT_EQ(actsAs(MenuAction::Find, answer).route, KeyRoute::Taken);
    EXPECT_FALSE(holding());
    EXPECT_EQ(left(press("x", 0)), ToEngine);
}

TEST_F(ShortcutRouterTest, AKeyThatIsNoShortcutGoesToThePageAndBackToTheToolkit) {
    const KeyPress typed = press("x", 0);
    EXPECT_EQ(pressed(typed), ToEngine);
    EXPECT_EQ(pressed(typed), ToEngine);
    EXPECT_EQ(left(typed), ToEngine);
    EXPECT_FALSE(holding());
}

TEST_F(ShortcutRouterTest, AnEditingKeyThePageGivesBackIsTheMenusOnce) {
    const KeyPress copy = press("c", Cmd);
    EXPECT_EQ(pressed(copy), ToEngine);
    EXPECT_FALSE(holding());
    EXPECT_EQ(pressed(copy), ToEngine);
    EXPECT_EQ(actsAs(MenuAction::Copy, left(copy)).route, KeyRoute::Taken);
}

TEST_F(ShortcutRouterTest, BacksKeyIsAShortcutWhileThereIsHistory) {
    EXPECT_EQ(pressed(press("Left", Alt)), ToEngine);
    view().navigation().backForwardListChanged(true, false);
    EXPECT_EQ(actsAs(MenuAction::GoBack, pressed(press("Left", Alt))).route, KeyRoute::Taken);
    EXPECT_EQ(pressed(press("Right", Alt)), ToEngine);
    view().navigation().backForwardListChanged(false, false);
    EXPECT_EQ(pressed(press("Left", Alt)), ToEngine);
}

TEST_F(ShortcutRouterTest, CloseWindowClosesThroughTheCoreAlone) {
    const KeyAnswer answer = pressed(press("w", Cmd));
    ASSERT_EQ(actsAs(MenuAction::PerformClose, answer).route, KeyRoute::Taken);
    // The backend carries out the choice, and the core closes the window:
    // the window and its web view are gone.
    EXPECT_EQ(view().pressShortcut(MenuAction::PerformClose, WindowMode::Windowed,
                                   headless::HeadlessWebView::PageAnswer::Keeps),
              headless::HeadlessWebView::ShortcutOutcome::BeforePage);
    EXPECT_TRUE(shell.app.windows().empty());
    EXPECT_FALSE(shell.state->labels.hasWindow("main"));
}

}  // namespace
}  // namespace lexora::shell
