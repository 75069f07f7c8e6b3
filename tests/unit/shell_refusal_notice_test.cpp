// What the user is told when the application refuses what a click asked for
// (a download, a new window, a link no desktop application opens), what the
// notice's buttons do, and that a script alone is told nothing.

#include <gtest/gtest.h>

#include "shell/page/refusal_notice.h"
#include "shell/page/web_view_host.h"
#include "shell_test_support.h"

namespace lexora::shell {
namespace {

using platform::NavigationAction;
using platform::NavigationPolicy;
using platform::NavigationResponse;
using platform::NoticeAction;
using Strings = std::vector<std::string>;

constexpr const char* Course = testing::CoursePage;
constexpr const char* Syllabus = "https://localhost:8443/files/syllabus.pdf";

using NoticeTest = testing::ReadyShellTest;

TEST(RefusalNotice, SentencesAndButtons) {
    struct Row {
        Refusal refusal;
        std::string url;
        std::string text;
        std::vector<NoticeAction> actions;
    };
    using A = NoticeAction;
    const std::vector<Row> rows{
        {Refusal::Download, Syllabus, "This application does not download files.", {A::OpenInBrowser}},
        {Refusal::Download, "HTTP://example.org/a.zip", "This application does not download files.", {A::OpenInBrowser}},
        // Nothing but a web address goes to the browser.
        {Refusal::Download, "blob:https://localhost:8443/5f1c", "This application does not download files.", {}},
        {Refusal::Download, "data:text/plain,hello", "This application does not download files.", {}},
        {Refusal::Download, "file:///etc/passwd", "This application does not download files.", {}},
        {Refusal::Download, "veska://localhost/x", "This application does not download files.", {}},
        {Refusal::NewWindow, "https://library.example.org/", "This link opens a new window.",
         {A::OpenHere, A::OpenInBrowser}},
        {Refusal::NewWindow, "javascript:alert(1)", "This link opens a new window.", {}},
        {Refusal::NewWindow, "file:///tmp/x.html", "This link opens a new window.", {}},
        {Refusal::NoDesktopHandler, "mailto:teacher@example.org", "No application is set up to open mailto: links.", {}},
        {Refusal::NoDesktopHandler, "TEL:+441234", "No application is set up to open tel: links.", {}},
        {Refusal::NoDesktopHandler, "sms:+441234?body=hi", "No application is set up to open sms: links.", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        const platform::Notice notice = refusalNotice(row.refusal, row.url);
        EXPECT_EQ(notice.text, row.text);
        std::vector<NoticeAction> actions;
        for (const auto& button : notice.buttons)
            actions.push_back(button.action);
        EXPECT_EQ(actions, row.actions);
    }
}

TEST_F(NoticeTest, OnlyAUsersClickIsTold) {
    struct Row {
        std::string what;
        std::function<void(NoticeTest&, bool click)> refuse;
        std::string text;
    };
    const std::vector<Row> rows{
        {"download attribute",
         [](NoticeTest& t, bool click) {
             EXPECT_EQ(t.view().navigation().decidePolicyForNavigationAction({Syllabus, true, true, click}),
                       NavigationPolicy::Cancel);
         },
         "This application does not download files."},
        {"attachment",
         [](NoticeTest& t, bool click) {
             EXPECT_EQ(t.view().navigation().decidePolicyForNavigationAction({Syllabus, false, true, click}),
                       NavigationPolicy::Allow);
             EXPECT_EQ(t.view().navigation().decidePolicyForNavigationResponse({true, true, "attachment; filename=a.pdf"}),
                       NavigationPolicy::Cancel);
         },
         "This application does not download files."},
        {"a file the engine cannot show",
         [](NoticeTest& t, bool click) {
             t.view().navigation().decidePolicyForNavigationAction({Syllabus, false, true, click});
             EXPECT_EQ(t.view().navigation().decidePolicyForNavigationResponse({false, true, std::nullopt}),
                       NavigationPolicy::Cancel);
         },
         "This application does not download files."},
        {"a download the engine starts",
         [](NoticeTest& t, bool click) {
             t.view().navigation().decidePolicyForNavigationAction({Syllabus, false, true, click});
             EXPECT_FALSE(t.view().navigation().allowsDownload(Syllabus));
         },
         "This application does not download files."},
        {"new window",
         [](NoticeTest& t, bool click) {
             EXPECT_EQ(t.view().navigation().decideNewWindow({"https://library.example.org/", false, true, click}),
                       platform::NewWindowAction::Drop);
         },
         "This link opens a new window."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A script alone: refused as ever, and nothing shows.
        row.refuse(*this, false);
        EXPECT_FALSE(view().notice().has_value());
        view().commitNavigation(Course);
        row.refuse(*this, true);
        ASSERT_TRUE(view().notice().has_value());
        EXPECT_EQ(view().notice()->text, row.text);
        view().ui().noticeClosed(view().notice()->id);
        EXPECT_FALSE(view().notice().has_value());
        view().commitNavigation(Course);
    }
    // A click that led to a page, then a download the page starts later by
    // itself: not the user's.
    view().navigation().decidePolicyForNavigationAction({Course, false, true, true});
    view().commitNavigation(Course);
    EXPECT_FALSE(view().navigation().allowsDownload(Syllabus));
    EXPECT_EQ(view().navigation().decidePolicyForNavigationResponse({true, true, "attachment"}), NavigationPolicy::Cancel);
    EXPECT_FALSE(view().notice().has_value());
}

TEST_F(NoticeTest, TheButtonsActOnTheAddressTheNoticeNames) {
    const NavigationAction blank{"https://library.example.org/catalogue", false, true, true};
    view().navigation().decideNewWindow(blank);
    ASSERT_TRUE(view().notice().has_value());
    EXPECT_EQ(buttonLabels(*view().notice()), (Strings{"Open here", "Open in browser"}));
    const std::size_t loads = view().loadedUrls.size();
    view().ui().noticeActionChosen(view().notice()->id, NoticeAction::OpenHere);
    EXPECT_FALSE(view().notice().has_value());
    ASSERT_EQ(view().loadedUrls.size(), loads + 1);
    EXPECT_EQ(view().loadedUrls.back(), blank.url);
    EXPECT_TRUE(view().browserUrls.empty());

    view().navigation().decideNewWindow(blank);
    view().ui().noticeActionChosen(view().notice()->id, NoticeAction::OpenInBrowser);
    EXPECT_EQ(view().browserUrls, (Strings{blank.url}));
    EXPECT_EQ(view().loadedUrls.size(), loads + 1);

    // A download notice offers no Open here: choosing it anyway does nothing.
    view().navigation().decidePolicyForNavigationAction({Syllabus, true, true, true});
    const std::uint64_t id = view().notice()->id;
    EXPECT_EQ(buttonLabels(*view().notice()), (Strings{"Open in browser"}));
    view().ui().noticeActionChosen(id, NoticeAction::OpenHere);
    EXPECT_EQ(view().loadedUrls.size(), loads + 1);
    // A late report for a notice already gone does nothing either.
    view().ui().noticeActionChosen(id, NoticeAction::OpenInBrowser);
    EXPECT_EQ(view().browserUrls, (Strings{blank.url}));

    // A blob the page saves: told, with nothing to hand on.
    view().navigation().decidePolicyForNavigationAction({"blob:https://localhost:8443/5f1c", true, true, true});
    ASSERT_TRUE(view().notice().has_value());
    EXPECT_TRUE(view().notice()->buttons.empty());
    view().ui().noticeActionChosen(view().notice()->id, NoticeAction::OpenInBrowser);
    EXPECT_EQ(view().browserUrls, (Strings{blank.url}));
}

TEST_F(NoticeTest, RepeatedRefusalsCollapseIntoOneNoticeThatGoesAwayByItself) {
    const NavigationAction blank{"https://library.example.org/", false, true, true};
    for (int click = 0; click < 5; ++click)
        view().navigation().decideNewWindow(blank);
    EXPECT_EQ(view().notices.size(), 1u);
    EXPECT_EQ(view().timers().at(RefusalNotices::HideTimer), std::chrono::seconds(15));
    // Another refusal takes the place of the one shown.
    view().navigation().decidePolicyForNavigationAction({Syllabus, true, true, true});
    EXPECT_EQ(view().notices.size(), 2u);
    EXPECT_EQ(view().notice()->text, "This application does not download files.");
    EXPECT_NE(view().notices[0].id, view().notices[1].id);
    ASSERT_TRUE(view().fireTimer(RefusalNotices::HideTimer));
    EXPECT_FALSE(view().notice().has_value());
    // The offline page's timers are not the notice's.
    EXPECT_FALSE(view().timers().contains(RefusalNotices::HideTimer));
}

TEST_F(NoticeTest, ALinkNoDesktopApplicationOpensNamesItsScheme) {
    // The desktop launch of a user's mail link (after a press) failed.
    view().press();
    EXPECT_EQ(view().navigation().decidePolicyForNavigationAction({"mailto:teacher@example.org", false, true, true}),
              NavigationPolicy::OpenExternally);
    view().navigation().desktopLaunchFailed("mailto:teacher@example.org");
    ASSERT_TRUE(view().notice().has_value());
    EXPECT_EQ(view().notice()->text, "No application is set up to open mailto: links.");
    EXPECT_TRUE(view().notice()->buttons.empty());
    // Without a click the link is not opened at all, so nothing can fail.
    EXPECT_EQ(view().navigation().decidePolicyForNavigationAction({"tel:+441234", false, true, false}),
              NavigationPolicy::Cancel);
}

TEST_F(NoticeTest, BackAndForwardFollowTheHistory) {
    view().navigation().backForwardListChanged(true, false);
    EXPECT_TRUE(view().backEnabled);
    EXPECT_FALSE(view().forwardEnabled);
    view().ui().performPageCommand(platform::PageCommand::GoBack);
    view().navigation().backForwardListChanged(false, true);
    EXPECT_FALSE(view().backEnabled);
    EXPECT_TRUE(view().forwardEnabled);
    view().ui().performPageCommand(platform::PageCommand::GoForward);
    EXPECT_EQ(view().historySteps, (std::vector<int>{-1, 1}));
    // Through the menu's items, only while the history allows.
    EXPECT_FALSE(shell.app.pressKeyEquivalent("[", platform::ModifierCommand));
    ASSERT_TRUE(shell.app.pressKeyEquivalent("]", platform::ModifierCommand));
    view().navigation().backForwardListChanged(true, false);
    ASSERT_TRUE(shell.app.pressKeyEquivalent("[", platform::ModifierCommand));
    EXPECT_FALSE(shell.app.pressKeyEquivalent("]", platform::ModifierCommand));
    EXPECT_EQ(view().historySteps, (std::vector<int>{-1, 1, 1, -1}));
}

}  // namespace
}  // namespace lexora::shell
