// The hints over the page, through the headless backend: the keys that leave
// full screen as each desktop writes them, for a few seconds after the window
// enters it, and the zoom level for a moment after each zoom command.

#include <gtest/gtest.h>

#include "shell/page/page_hint.h"
#include "shell_test_support.h"

namespace lexora::shell {
namespace {

using Strings = std::vector<std::string>;

template <platform::Desktop Conventions>
using HintTest = testing::ShellAfterReady<testing::AtStart::CoursePageCommitted, Conventions>;
using MacHintTest = HintTest<platform::Desktop::MacOS>;
using LinuxHintTest = HintTest<platform::Desktop::Linux>;

TEST(PageHint, Texts) {
    EXPECT_EQ(fullScreenHint({"Esc", "F11"}), "Press Esc or F11 to leave full screen");
    EXPECT_EQ(fullScreenHint({"\u2303\u2318F"}), "Press \u2303\u2318F to leave full screen");
    EXPECT_EQ(fullScreenHint({}), "");
    const std::vector<std::pair<double, std::string>> levels{
        {1.0, "Zoom: 100%"}, {1.1, "Zoom: 110%"}, {0.33, "Zoom: 33%"}, {0.67, "Zoom: 67%"}, {5.0, "Zoom: 500%"}};
    for (const auto& [factor, text] : levels)
        EXPECT_EQ(zoomHint(factor), text);
}

TEST_F(LinuxHintTest, EnteringFullScreenTellsTheKeysThatLeaveItForAFewSeconds) {
    ASSERT_TRUE(shell.app.chooseMenuAction(platform::MenuAction::ToggleFullScreen));
    ASSERT_EQ(view().hint(), "Press Esc or F11 to leave full screen");
    EXPECT_EQ(view().timers().at(PageHint::HideTimer), FullScreenHintShownFor);
    ASSERT_TRUE(view().fireTimer(PageHint::HideTimer));
    EXPECT_FALSE(view().hint().has_value());
    // Leaving full screen before its time takes the hint away.
    ASSERT_TRUE(shell.app.chooseMenuAction(platform::MenuAction::ToggleFullScreen));
    EXPECT_FALSE(view().hint().has_value());
    ASSERT_TRUE(shell.app.chooseMenuAction(platform::MenuAction::ToggleFullScreen));
    ASSERT_TRUE(view().hint().has_value());
    ASSERT_TRUE(shell.app.chooseMenuAction(platform::MenuAction::ToggleFullScreen));
    EXPECT_FALSE(view().hint().has_value());
    EXPECT_FALSE(view().timers().contains(PageHint::HideTimer));
    EXPECT_EQ(view().hints.size(), 2u);
}

TEST_F(MacHintTest, OnMacOSTheHintNamesTheMenusKey) {
    ASSERT_TRUE(shell.app.pressKeyEquivalent("f", platform::ModifierControl | platform::ModifierCommand));
    EXPECT_EQ(view().hint(), "Press \u2303\u2318F to leave full screen");
}

TEST_F(MacHintTest, EachZoomCommandShowsTheLevelForAMoment) {
    constexpr std::uint64_t command = platform::ModifierCommand;
    ASSERT_TRUE(shell.app.pressKeyEquivalent("+", command));
    EXPECT_EQ(view().hint(), "Zoom: 110%");
    EXPECT_EQ(view().timers().at(PageHint::HideTimer), ZoomHintShownFor);
    ASSERT_TRUE(shell.app.pressKeyEquivalent("+", command));
    ASSERT_TRUE(shell.app.pressKeyEquivalent("0", command));
    // Ctrl+wheel too, and at the smallest step the level shows as it stays.
    for (int step = 0; step < 10; ++step)
        view().ui().performPageCommand(platform::PageCommand::ZoomOut);
    EXPECT_EQ(view().hints.size(), 13u);
    EXPECT_EQ(Strings(view().hints.begin(), view().hints.begin() + 3),
              (Strings{"Zoom: 110%", "Zoom: 125%", "Zoom: 100%"}));
    EXPECT_EQ(view().hint(), "Zoom: 25%");
    ASSERT_TRUE(view().fireTimer(PageHint::HideTimer));
    EXPECT_FALSE(view().hint().has_value());
    // Other page commands show none.
    view().ui().performPageCommand(platform::PageCommand::Find);
    EXPECT_EQ(view().hints.size(), 13u);
}

}  // namespace
}  // namespace lexora::shell
