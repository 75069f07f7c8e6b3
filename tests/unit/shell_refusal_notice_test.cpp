// What the user is told when the application refuses what a press asked for
// (a download, a new window, a link no desktop application opens), the
// address it shows and keeps, what the notice's buttons do, that a script
// alone or a frame is told nothing; and the menu's page address and Home.

#include <gtest/gtest.h>

#include "shell/page/notice_address.h"
#include "shell/page/recovery_page.h"
#include "shell/page/refusal_notice.h"
#include "shell/page/web_view_host.h"
#include "shell_test_support.h"

namespace lexora::shell {
namespace {

using platform::MenuAction;
using platform::NavigationAction;
using platform::NavigationPolicy;
using platform::NavigationResponse;
using platform::NoticeAction;
using Strings = std::vector<std::string>;

constexpr const char* Course = testing::CoursePage;
constexpr const char* Syllabus = "https://localhost:8443/files/syllabus.pdf";
constexpr const char* Library = "https://library.example.org/catalogue";
constexpr const char* Foreign = "https://evil.example/login";

using NoticeTest = testing::ReadyShellTest;

TEST(RefusalNotice, SentencesAddressesAndButtons) {
    struct Row {
        Refusal refusal;
        std::string url;
        std::string text;
        std::string address;
        std::vector<NoticeAction> actions;
    };
    using A = NoticeAction;
    const std::string download = "This application does not download files.";
    const std::string blank = "This link opens a new window.";
    const std::vector<Row> rows{
        {Refusal::Download, Syllabus, download, "localhost:8443", {A::OpenInBrowser}},
        {Refusal::Download, "HTTP://Example.org/a.zip", download, "example.org", {A::OpenInBrowser}},
        // Nothing but a web address goes to the browser, or shows an address.
        {Refusal::Download, "blob:https://localhost:8443/5f1c", download, "", {}},
        {Refusal::Download, "data:text/plain,hello", download, "", {}},
        {Refusal::Download, "file:///etc/passwd", download, "", {}},
        {Refusal::Download, "veska://localhost/x", download, "", {}},
        {Refusal::NewWindow, Library, blank, "library.example.org", {A::OpenHere, A::OpenInBrowser}},
        {Refusal::NewWindow, "http://library.example.org:80/", blank, "library.example.org", {A::OpenHere, A::OpenInBrowser}},
        {Refusal::NewWindow, "javascript:alert(1)", blank, "", {}},
        {Refusal::NewWindow, "file:///tmp/x.html", blank, "", {}},
        // User information reads as a host: shown whole, never handed on.
        {Refusal::NewWindow, "https://127.0.0.1:21080@evil.example/", blank, "https://127.0.0.1:21080@evil.example/", {}},
        // A host of non-ASCII letters as the engine writes it (its ASCII form),
        // never decoded; encoded characters stay encoded.
        {Refusal::NewWindow, "https://xn--pple-43d.example/", blank, "xn--pple-43d.example", {A::OpenHere, A::OpenInBrowser}},
        {Refusal::NewWindow, "https://lms.example/%E2%80%AEfdp.exe", blank, "lms.example", {A::OpenHere, A::OpenInBrowser}},
        // Raw bytes outside printable ASCII: shown encoded, never handed on.
        {Refusal::NewWindow, "https://lms.example/\xE2\x80\xAE", blank, "lms.example", {}},
        {Refusal::NoDesktopHandler, "mailto:teacher@example.org", "No application is set up to open mailto: links.",
         "teacher@example.org", {A::CopyAddress}},
        {Refusal::NoDesktopHandler, "TEL:+441234", "No application is set up to open tel: links.", "+441234", {A::CopyAddress}},
        {Refusal::NoDesktopHandler, "sms:+441234?body=hi", "No application is set up to open sms: links.", "+441234?body=hi",
         {A::CopyAddress}},
        {Refusal::NoDesktopHandler, "mailto:%E2%80%AEgro.elpmaxe@eciffo",
         "No application is set up to open mailto: links.", "%E2%80%AEgro.elpmaxe@eciffo", {A::CopyAddress}},
        {Refusal::NoDesktopHandler, "mailto:a@b.example?subject=\xE2\x80\xAE",
         "No application is set up to open mailto: links.", "a@b.example?subject=%E2%80%AE", {}},
        {Refusal::PagePrint, "", "This page cannot print by itself.", "", {A::Print}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        const platform::Notice notice = refusalNotice(row.refusal, row.url);
        EXPECT_EQ(notice.text, row.text);
        EXPECT_EQ(notice.address, row.address);
        std::vector<NoticeAction> actions;
        for (const auto& button : notice.buttons)
            actions.push_back(button.action);
        EXPECT_EQ(actions, row.actions);
    }
    // A long address is cut, never inside an escape.
    EXPECT_EQ(shownAddress("mailto:" + std::string(75, 'a') + "%E2%80%AE@example.org"),
              std::string(75, 'a') + "%E2\u2026");
    EXPECT_EQ(shownAddress("mailto:" + std::string(77, 'a') + "%E2%80%AE@example.org"),
              std::string(77, 'a') + "\u2026");
}

TEST_F(NoticeTest, OnlyAUsersPressOnTheLinkIsTold) {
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
         [](NoticeTest& t, bool click) { t.view().navigation().decideNewWindow({Syllabus, false, true, click}); },
         "This link opens a new window."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A script alone, after a press on the link: refused as ever, and nothing shows.
        view().press(Syllabus);
        row.refuse(*this, false);
        EXPECT_FALSE(view().notice().has_value());
        view().commitNavigation(Course);
        // The user's press hit no link, or another: a frame's doing, not told.
        for (const std::optional<std::string>& pressed : {std::optional<std::string>(), std::optional<std::string>(Library)}) {
            view().press(pressed);
            row.refuse(*this, true);
            EXPECT_FALSE(view().notice().has_value());
            view().commitNavigation(Course);
        }
        view().press(Syllabus);
        row.refuse(*this, true);
        ASSERT_TRUE(view().notice().has_value());
        EXPECT_EQ(view().notice()->text, row.text);
        EXPECT_EQ(view().notice()->address, "localhost:8443");
        view().ui().noticeClosed(view().notice()->id);
        EXPECT_FALSE(view().notice().has_value());
        view().commitNavigation(Course);
    }
    // A click that led to a page, then a download the page starts later by
    // itself: not the user's.
    view().press(Course);
    view().navigation().decidePolicyForNavigationAction({Course, false, true, true});
    view().commitNavigation(Course);
    EXPECT_FALSE(view().navigation().allowsDownload(Syllabus));
    EXPECT_EQ(view().navigation().decidePolicyForNavigationResponse({true, true, "attachment"}), NavigationPolicy::Cancel);
    EXPECT_FALSE(view().notice().has_value());
}

TEST_F(NoticeTest, ANoticeKeepsTheAddressOfThePressesFirstRefusal) {
    // A click on a link aimed at a new window; within the same press the page
    // (or a frame) opens another window and asks for a download.
    view().press(Library);
    view().navigation().decideNewWindow({Library, false, true, true});
    view().navigation().decideNewWindow({Foreign, false, true, true});
    view().navigation().decidePolicyForNavigationAction({Foreign, true, true, true});
    view().navigation().decideNewWindow({Library, false, true, true});
    ASSERT_EQ(view().notices.size(), 1u);
    EXPECT_EQ(view().notice()->address, "library.example.org");
    view().ui().noticeActionChosen(view().notice()->id, NoticeAction::OpenInBrowser);
    EXPECT_EQ(view().desktopLaunches, Strings{Library});

    // Asked before the press's link is known: the first refusal of the link
    // is the notice's, whatever came before it.
    const std::uint64_t press = view().pressUnanswered();
    view().navigation().decideNewWindow({Foreign, false, true, true});
    view().navigation().decideNewWindow({Library, false, true, true});
    EXPECT_EQ(view().notices.size(), 1u);
    view().input().pressTargetFound(press, Library);
    ASSERT_EQ(view().notices.size(), 2u);
    EXPECT_EQ(view().notice()->address, "library.example.org");
    const std::size_t loads = view().loadedUrls.size();
    view().ui().noticeActionChosen(view().notice()->id, NoticeAction::OpenHere);
    ASSERT_EQ(view().loadedUrls.size(), loads + 1);
    EXPECT_EQ(view().loadedUrls.back(), Library);
}

TEST_F(NoticeTest, TheButtonsActOnTheAddressTheNoticeNames) {
    const NavigationAction blank{Library, false, true, true};
    view().press(Library);
    view().navigation().decideNewWindow(blank);
    ASSERT_TRUE(view().notice().has_value());
    EXPECT_EQ(buttonLabels(*view().notice()), (Strings{"Open here", "Open in browser"}));
    const std::size_t loads = view().loadedUrls.size();
    view().ui().noticeActionChosen(view().notice()->id, NoticeAction::OpenHere);
    EXPECT_FALSE(view().notice().has_value());
    ASSERT_EQ(view().loadedUrls.size(), loads + 1);
    EXPECT_EQ(view().loadedUrls.back(), blank.url);
    EXPECT_TRUE(view().desktopLaunches.empty());

    view().press(Library);
    view().navigation().decideNewWindow(blank);
    view().ui().noticeActionChosen(view().notice()->id, NoticeAction::OpenInBrowser);
    EXPECT_EQ(view().desktopLaunches, (Strings{blank.url}));
    EXPECT_EQ(view().loadedUrls.size(), loads + 1);

    // A download notice offers no Open here: choosing it anyway does nothing.
    view().press(Syllabus);
    view().navigation().decidePolicyForNavigationAction({Syllabus, true, true, true});
    const std::uint64_t id = view().notice()->id;
    EXPECT_EQ(buttonLabels(*view().notice()), (Strings{"Open in browser"}));
    view().ui().noticeActionChosen(id, NoticeAction::OpenHere);
    EXPECT_EQ(view().loadedUrls.size(), loads + 1);
    // A late report for a notice already gone does nothing either.
    view().ui().noticeActionChosen(id, NoticeAction::OpenInBrowser);
    EXPECT_EQ(view().desktopLaunches, (Strings{blank.url}));

    // A blob the page saves, an address with user information: told, with
    // nothing to hand on.
    for (const std::string url : {"blob:https://localhost:8443/5f1c", "https://127.0.0.1:21080@evil.example/"}) {
        view().press(url);
        view().navigation().decidePolicyForNavigationAction({url, true, true, true});
        ASSERT_TRUE(view().notice().has_value());
        EXPECT_TRUE(view().notice()->buttons.empty());
        for (const NoticeAction action : {NoticeAction::OpenInBrowser, NoticeAction::OpenHere, NoticeAction::CopyAddress})
            view().ui().noticeActionChosen(view().notice() ? view().notice()->id : 0, action);
    }
    EXPECT_EQ(view().desktopLaunches, (Strings{blank.url}));
    EXPECT_TRUE(view().clipboard.empty());
}

TEST_F(NoticeTest, RepeatedRefusalsCollapseIntoOneNoticeThatGoesAwayByItself) {
    const NavigationAction blank{Library, false, true, true};
    for (int click = 0; click < 5; ++click) {
        view().press(Library);
        view().navigation().decideNewWindow(blank);
    }
    EXPECT_EQ(view().notices.size(), 1u);
    EXPECT_EQ(view().timers().at(RefusalNotices::HideTimer), std::chrono::seconds(15));
    // Another press's refusal takes the place of the one shown.
    view().press(Syllabus);
    view().navigation().decidePolicyForNavigationAction({Syllabus, true, true, true});
    EXPECT_EQ(view().notices.size(), 2u);
    EXPECT_EQ(view().notice()->text, "This application does not download files.");
    EXPECT_NE(view().notices[0].id, view().notices[1].id);
    ASSERT_TRUE(view().fireTimer(RefusalNotices::HideTimer));
    EXPECT_FALSE(view().notice().has_value());
    // The offline page's timers are not the notice's.
    EXPECT_FALSE(view().timers().contains(RefusalNotices::HideTimer));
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

TEST_F(NoticeTest, HomeLoadsTheStartPageWhateverTheHistory) {
    // A page that pushes entries on every step back keeps Back busy; Home,
    // its key reserved, loads the start page.
    view().navigation().backForwardListChanged(true, false);
    for (int press = 0; press < 60; ++press)
        view().pressShortcut(MenuAction::GoBack, platform::WindowMode::Windowed,
                             headless::HeadlessWebView::PageAnswer::Keeps);
    EXPECT_EQ(view().historySteps.size(), 60u);
    const std::size_t loads = view().loadedUrls.size();
    EXPECT_EQ(view().pressShortcut(MenuAction::GoHome, platform::WindowMode::Windowed,
                                   headless::HeadlessWebView::PageAnswer::Keeps),
              headless::HeadlessWebView::ShortcutOutcome::BeforePage);
    ASSERT_EQ(view().loadedUrls.size(), loads + 1);
    EXPECT_EQ(view().loadedUrls.back(), testing::TestSiteUrl);
}

TEST_F(NoticeTest, ThePageAddressIsAtHandForWebPagesOnly) {
    struct Row {
        std::string url;
        bool atHand;
    };
    const std::vector<Row> rows{
        {Course, true},
        {"https://accounts.example.org/login?next=%2F", true},
        {"http://plain.example/", true},
        {"about:blank", false},
        {"data:text/html,hi", false},
        {"https://user:secret@lms.example/", false},
        {std::string(OwnPagesUrl) + "offline", false},
    };
    Strings copied;
    Strings launched;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        view().commitNavigation(row.url);
        EXPECT_EQ(view().enabledActions.at(MenuAction::CopyPageAddress), row.atHand);
        EXPECT_EQ(view().enabledActions.at(MenuAction::OpenPageInBrowser), row.atHand);
        view().ui().performPageCommand(platform::PageCommand::CopyPageAddress);
        view().ui().performPageCommand(platform::PageCommand::OpenPageInBrowser);
        if (row.atHand) {
            copied.push_back(row.url);
            launched.push_back(row.url);
        }
        EXPECT_EQ(view().clipboard, copied);
        EXPECT_EQ(view().desktopLaunches, launched);
    }
}

}  // namespace
}  // namespace lexora::shell
