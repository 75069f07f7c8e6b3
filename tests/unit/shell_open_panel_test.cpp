// The page's file chooser when the application stops, through the headless
// backend: Quit and the loop's own end answer a chooser still open as
// cancelled, once and before the application hears Exit; a chooser the user
// answered is not answered again.

#include <gtest/gtest.h>

#include "shell_test_support.h"

namespace lexora {
namespace {

using testing::ShellHarness;
using Files = std::optional<std::vector<std::string>>;

// What the page's request received, and how many run events the
// application had heard by then.
struct Answers {
    std::vector<Files> files;
    std::vector<std::size_t> eventsHeard;
};

void openChooser(ShellHarness& shell, Answers& answers) {
    shell.webView().runOpenPanel({true, false, {}}, [&shell, &answers](const Files& files) {
        answers.files.push_back(files);
        answers.eventsHeard.push_back(shell.events.size());
    });
    ASSERT_TRUE(shell.webView().openPanel().has_value());
}

TEST(OpenPanelAtStop, TheWaysTheApplicationStopsCancelAChooserStillOpen) {
    struct Case {
        const char* name;
        void (*stop)(ShellHarness& shell);
        int status;
    };
    const std::vector<Case> cases{
        {"Command-Q", [](ShellHarness& shell) { EXPECT_TRUE(shell.app.pressCommandQ()); }, 0},
        {"Quit from the Dock", [](ShellHarness& shell) { shell.app.terminate(); }, 0},
        {"an exit with a code", [](ShellHarness& shell) { EXPECT_TRUE(shell.loop->proxy().requestExit(3)); }, 3},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ShellHarness shell;
        shell.installDefaultMenu();
        Answers answers;
        shell.then([&] {
            openChooser(shell, answers);
            testCase.stop(shell);
        });
        EXPECT_EQ(shell.run(), testCase.status);
        ASSERT_EQ(answers.files, (std::vector<Files>{std::nullopt}));
        // Answered while the application still ran: before it heard Exit.
        ASSERT_EQ(answers.eventsHeard.size(), 1u);
        EXPECT_LT(answers.eventsHeard.front(), shell.events.size());
        EXPECT_EQ(shell.events.back(), "Exit");
        EXPECT_FALSE(shell.webView().openPanel().has_value());
    }
}

TEST(OpenPanelAtStop, AChooserTheUserAnsweredIsNotAnsweredAgain) {
    ShellHarness shell;
    shell.installDefaultMenu();
    Answers answers;
    shell.then([&] {
        openChooser(shell, answers);
        EXPECT_TRUE(shell.webView().answerOpenPanel(std::vector<std::string>{"/home/student/essay.pdf"}));
        EXPECT_FALSE(shell.webView().answerOpenPanel(std::nullopt));
        EXPECT_TRUE(shell.app.pressCommandQ());
    });
    EXPECT_EQ(shell.run(), 0);
    EXPECT_EQ(answers.files, (std::vector<Files>{std::vector<std::string>{"/home/student/essay.pdf"}}));
}

}  // namespace
}  // namespace lexora
