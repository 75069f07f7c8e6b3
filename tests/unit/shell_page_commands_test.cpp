// Page commands from the menu and its shortcuts (zoom, find, print), the
// spell-checking languages, and what the find bar says of its matches.

#include <gtest/gtest.h>

#include "shell/page/find_in_page.h"
#include "shell/page/page_zoom.h"
#include "shell/page/spell_checking.h"
#include "shell_test_support.h"

namespace lexora::shell {
namespace {

using platform::PageCommand;
using testing::ShellHarness;
using Strings = std::vector<std::string>;

// zoomAfter depends on nothing but the command and the current factor. From a step it goes to the
// neighbouring step, at either end it stays where it is, and a command that is not about zoom
// gives the factor back unchanged, as Find does with 1.5.
TEST(PageZoom, StepsLikeABrowser) {
    struct Case {
        PageCommand command;
        double from;
        double to;
    };
    // Factors outside the range are brought back to its end, even against the direction asked for:
    // Zoom In from 9.0 lowers the factor to 5.0, and Zoom Out from 0.1 raises it to 0.25.
    const std::vector<Case> cases{
        {PageCommand::ZoomIn, 1.0, 1.1},      {PageCommand::ZoomIn, 1.1, 1.25},
        {PageCommand::ZoomIn, 4.0, 5.0},      {PageCommand::ZoomIn, 5.0, 5.0},
        {PageCommand::ZoomOut, 1.0, 0.9},     {PageCommand::ZoomOut, 0.5, 0.33},
        {PageCommand::ZoomOut, 0.25, 0.25},   {PageCommand::ActualSize, 2.5, 1.0},
        {PageCommand::ActualSize, 1.0, 1.0},
        // Between steps: the nearest step in that direction.
        {PageCommand::ZoomIn, 1.2, 1.25},     {PageCommand::ZoomOut, 1.2, 1.1},
        {PageCommand::ZoomIn, 1.1004, 1.25},  {PageCommand::ZoomOut, 0.1, 0.25},
        {PageCommand::ZoomIn, 9.0, 5.0},      {PageCommand::Find, 1.5, 1.5},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(testCase.command)) + " from " + std::to_string(testCase.from));
        EXPECT_DOUBLE_EQ(zoomAfter(testCase.command, testCase.from), testCase.to);
    }
    // Zooming in from the smallest step reaches the largest and back, one step at a time.
    double factor = ZoomSteps.front();
    // The index starts at 1 because the first step is the starting value. Each result is fed into
    // the next call, so a step that is skipped or repeated makes the later comparisons fail as
    // well.
    for (std::size_t i = 1; i < ZoomSteps.size(); ++i) {
        factor = zoomAfter(PageCommand::ZoomIn, factor);
        EXPECT_DOUBLE_EQ(factor, ZoomSteps[i]);
    }
}

TEST(FindInPage, MatchCountTexts) {
    const platform::FindOptions options = findOptions();
    EXPECT_TRUE(options.caseInsensitive);
    EXPECT_TRUE(options.wrapAround);
    // 1000 is the last count given exactly. 1001 and the largest 32-bit value share one text, so a
    // larger count changes nothing in the find bar.
    const std::vector<std::pair<std::uint32_t, std::string>> cases{
        {0, "No matches"},   {1, "1 match"},   {2, "2 matches"},
        {1000, "1000 matches"}, {1001, "More than 1000 matches"}, {4294967295u, "More than 1000 matches"},
    };
    for (const auto& [matches, text] : cases)
        EXPECT_EQ(findMatchCountText(matches, options), text) << matches;
}

TEST(FindInPage, TheCountKeepsItsPlaceAfterSteps) {
    const platform::FindOptions options = findOptions();
    using D = platform::FindDirection;
    FindCounter counter;
    EXPECT_EQ(counter.searched(3, options), "3 matches");
    const std::vector<std::pair<D, std::string>> steps{
        {D::Forward, "2 of 3"}, {D::Forward, "3 of 3"}, {D::Forward, "1 of 3"},
        {D::Backward, "3 of 3"}, {D::Backward, "2 of 3"}, {D::Backward, "1 of 3"},
    };
    for (const auto& [direction, text] : steps)
        EXPECT_EQ(counter.stepped(direction, options), text);
    // A new search starts from its first match again.
    EXPECT_EQ(counter.searched(2, options), "2 matches");
    EXPECT_EQ(counter.stepped(D::Forward, options), "2 of 2");
    // Nothing to step through, or more than was counted: the count alone.
    EXPECT_EQ(counter.searched(0, options), "No matches");
    EXPECT_EQ(counter.stepped(D::Forward, options), "No matches");
    EXPECT_EQ(counter.searched(1001, options), "More than 1000 matches");
    EXPECT_EQ(counter.stepped(D::Backward, options), "More than 1000 matches");
}

// A name loses its encoding after the dot and its modifier after the at sign, and a hyphen becomes
// an underscore. Names that are then equal are kept once, in their first position, and C and POSIX
// are dropped. The first three German entries all become de_DE, de follows, and C goes. If nothing
// remains, en_US is used.
TEST(SpellChecking, LanguagesFromTheLocale) {
    struct Case {
        Strings preferred;
        Strings languages;
    };
    const std::vector<Case> cases{
        {{"en_US.UTF-8", "en_US", "en.UTF-8", "en", "C"}, {"en_US", "en"}},
        {{"de_DE.UTF-8@euro", "de_DE@euro", "de_DE", "de", "C"}, {"de_DE", "de"}},
        {{"en-GB", "fr"}, {"en_GB", "fr"}},
        {{"C"}, {"en_US"}},
        {{"POSIX", "C.UTF-8"}, {"en_US"}},
        {{}, {"en_US"}},
    };
    for (const auto& testCase : cases) {
        // front() on an empty vector is undefined, and the last case has no preferred languages.
        SCOPED_TRACE(testCase.preferred.empty() ? "" : testCase.preferred.front());
        EXPECT_EQ(spellCheckingLanguages(testCase.preferred), testCase.languages);
    }
}

// The commands as the user gives them to the running window.
class PageCommandTest : public ::testing::Test {
protected:
    // Languages and menu are set before Ready is handled, because Ready creates the web view whose
    // configuration the first test reads. If Ready fails, the assertion ends the set-up and the
    // test body does not run.
    void SetUp() override {
        shell.app.languages = {"pt_BR.UTF-8", "pt_BR", "pt", "C"};
        shell.installDefaultMenu();
        ASSERT_TRUE(shell.layer->handle(run_event::Ready{}).ok());
        shell.state->settings.record.app.windows.clear();
    }
    headless::HeadlessWebView& view() { return shell.webView(); }

    ShellHarness shell;
};

TEST_F(PageCommandTest, TheWebViewIsSpellCheckedInTheUsersLanguages) {
    EXPECT_TRUE(view().configuration.spellChecking);
    EXPECT_EQ(view().configuration.spellCheckingLanguages, (Strings{"pt_BR", "pt"}));
}

TEST_F(PageCommandTest, ZoomFromTheMenuAndItsKeysIsKeptAcrossNavigations) {
    constexpr std::uint64_t command = platform::ModifierCommand;
    ASSERT_TRUE(shell.app.chooseMenuAction(platform::MenuAction::ZoomIn));
    ASSERT_TRUE(shell.app.pressKeyEquivalent("+", command));
    // Command+= is Zoom In too (plus needs Shift on most keyboards).
    ASSERT_TRUE(shell.app.pressKeyEquivalent("=", command));
    view().commitNavigation("https://localhost:8443/other");
    ASSERT_TRUE(shell.app.pressKeyEquivalent("-", command));
    ASSERT_TRUE(shell.app.pressKeyEquivalent("0", command));
    ASSERT_TRUE(shell.app.pressKeyEquivalent("-", command));
    EXPECT_EQ(view().zoomFactors, (std::vector<double>{1.1, 1.25, 1.5, 1.25, 1.0, 0.9}));
    // Ctrl+wheel arrives as the same commands.
    view().ui().performPageCommand(PageCommand::ZoomIn);
    EXPECT_DOUBLE_EQ(view().zoomFactors.back(), 1.0);
}

TEST_F(PageCommandTest, FindAndPrintGoToTheWebView) {
    constexpr std::uint64_t command = platform::ModifierCommand;
    ASSERT_TRUE(shell.app.pressKeyEquivalent("f", command));
    EXPECT_EQ(view().findBarShows, 1);
    EXPECT_EQ(view().findOptions, findOptions());
    view().typeInFindBar("quiz");
    ASSERT_TRUE(shell.app.pressKeyEquivalent("g", command));
    ASSERT_TRUE(shell.app.pressKeyEquivalent("g", platform::ModifierShift | command));
    // Enter and Shift+Enter in the find bar.
    view().ui().performPageCommand(PageCommand::FindNext);
    EXPECT_EQ(view().findSteps, (std::vector<platform::FindDirection>{platform::FindDirection::Forward,
                                                                      platform::FindDirection::Backward,
                                                                      platform::FindDirection::Forward}));
    EXPECT_EQ(view().ui().findMatchCountText(3), "3 matches");
    EXPECT_EQ(view().printDialogs, 0);
    ASSERT_TRUE(shell.app.pressKeyEquivalent("p", command));
    EXPECT_EQ(view().printDialogs, 1);
    // None of them loads anything or runs a script in the page.
    EXPECT_EQ(view().loadedUrls.size(), 1u);
    EXPECT_TRUE(view().zoomFactors.empty());
}

}  // namespace
}  // namespace lexora::shell
