// The window label rule and the label registry.

#include <gtest/gtest.h>

#include "shell/label_registry.h"
#include "shell_test_support.h"

namespace lexora::shell {
namespace {

TEST(WindowLabel, Rule) {
    struct Case {
        const char* label;
        bool valid;
    };
    // Letters are meant in the Unicode sense, so accented and Chinese characters pass, and so does
    // the empty label. An emoji is no letter, and a lone FF byte is not valid UTF-8. One literal
    // is split before "1" because the hex escape would otherwise swallow the digit.
    const std::vector<Case> cases{
        {"main", true},          {"Main-2", true},          {"a/b:c_d", true},   {"fen\xC3\xAAtre", true},
        {"\xE7\xAA\x97\xE5\x8F\xA3" "1", true},                {"", true},          {"main window", false},
        {"main.html", false},    {"tab\t", false},          {"quote\"", false},  {"\xFF", false},
        {"emoji\xF0\x9F\x98\x80", false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        const auto checked = checkWindowLabel(testCase.label);
        EXPECT_EQ(checked.ok(), testCase.valid);
        if (!checked.ok()) {
            EXPECT_EQ(checked.error().message,
                      "Window labels must only include alphanumeric characters, `-`, `/`, `:` and `_`.");
        }
    }
}

TEST(LabelRegistry, LabelsAreUniqueAndRemovingAWindowRemovesItsWebViews) {
    LabelRegistry registry;
    ASSERT_TRUE(registry.addWindow("main", WindowId{1}).ok());
    const auto again = registry.addWindow("main", WindowId{2});
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error().message, "a window with label `main` already exists");

    // A real web view of a headless window, observed by this registry too.
    testing::ShellHarness shell;
    // Handling Ready creates the windows of the settings, which puts the "main" web view into the
    // harness's registry for the next line to fetch.
    ASSERT_TRUE(shell.layer->handle(run_event::Ready{}).ok());
    WebViewHost& host = *shell.state->labels.webView("main");
    // Window and web view labels are separate sets, so "main" can name one of each. Only the
    // second web view called "main" is refused.
    ASSERT_TRUE(registry.addWebView("main", "main", host).ok());
    EXPECT_FALSE(registry.addWebView("main", "main", host).ok());
    ASSERT_TRUE(registry.addWindow("other", WindowId{3}).ok());
    // The same host is entered again under another label: uniqueness goes by label, not by host.
    ASSERT_TRUE(registry.addWebView("other-view", "other", host).ok());

    EXPECT_EQ(registry.window("main"), WindowId{1});
    EXPECT_EQ(registry.windowOfWebView("other-view"), "other");
    EXPECT_EQ(registry.webView("main"), &host);

    // The removal follows the owning window. "other-view" belongs to "other" and stays, although
    // it shares its host with the entry that goes.
    registry.removeWindow("main");
    EXPECT_FALSE(registry.hasWindow("main"));
    EXPECT_FALSE(registry.hasWebView("main"));
    EXPECT_EQ(registry.webView("main"), nullptr);
    EXPECT_EQ(registry.windowLabels(), (std::vector<std::string>{"other"}));
    EXPECT_EQ(registry.webViewLabels(), (std::vector<std::string>{"other-view"}));
}

}  // namespace
}  // namespace lexora::shell
