// The notice as a control of the window, played through the headless
// backend: it does not go by itself while the user is at it (its focus or
// the pointer), F6 moves the focus to it and back, the focus goes back to
// the page when the notice goes, and reports for a notice that is gone do
// nothing.

#include <gtest/gtest.h>

#include "shell/page/page_notice.h"
#include "shell/page/refusal_notice.h"
#include "shell_test_support.h"

namespace lexora::shell {
namespace {

using platform::KeyPress;
using platform::KeyRoute;
using platform::NoticeAction;
using platform::Presence;
using platform::WindowMode;
using Focus = headless::HeadlessWebView::KeyboardFocus;

constexpr const char* Library = "https://library.example.org/catalogue";

class PageNoticeTest : public testing::ReadyShellTest {
protected:
    // A user's click on a link aimed at a new window: its notice shows.
    std::uint64_t refuseNewWindow(const std::string& url = Library) {
        view().press(url);
        view().navigation().decideNewWindow({url, false, true, true});
        EXPECT_TRUE(view().notice().has_value());
        return view().notice() ? view().notice()->id : 0;
    }
    KeyPress press(const std::string& key, std::uint64_t modifiers = 0) {
        KeyPress made;
        made.stamp.time = ++time_;
        made.readings.push_back({key, modifiers, false});
        return made;
    }
    bool hiding() { return view().timers().contains(PageNotice::HideTimer); }

private:
    std::uint64_t time_ = 0;
};

TEST_F(PageNoticeTest, ItStaysWhileTheUserIsAtItAndItsTimeStartsAgainWhenTheUserLeaves) {
    struct Row {
        std::string what;
        std::function<void(PageNoticeTest&, Presence)> at;
    };
    const std::vector<Row> rows{
        {"the keyboard focus",
         [](PageNoticeTest& t, Presence presence) {
             if (presence == Presence::Inside)
                 t.view().focusNotice();
             else
                 t.view().focus();
         }},
        {"the pointer", [](PageNoticeTest& t, Presence presence) { t.view().pointNotice(presence); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        refuseNewWindow();
        EXPECT_EQ(view().timers().at(PageNotice::HideTimer), NoticeShownFor);
        row.at(*this, Presence::Inside);
        EXPECT_FALSE(hiding());
        // A repeated refusal does not start the time while the user is there.
        refuseNewWindow();
        EXPECT_FALSE(hiding());
        row.at(*this, Presence::Outside);
        ASSERT_TRUE(hiding());
        EXPECT_EQ(view().timers().at(PageNotice::HideTimer), NoticeShownFor);
        ASSERT_TRUE(view().fireTimer(PageNotice::HideTimer));
        EXPECT_FALSE(view().notice().has_value());
    }
    // Focus and pointer together: it goes only once both have left.
    refuseNewWindow();
    view().focusNotice();
    view().pointNotice(Presence::Inside);
    view().focus();
    EXPECT_FALSE(hiding());
    view().pointNotice(Presence::Outside);
    EXPECT_TRUE(hiding());
}

TEST_F(PageNoticeTest, F6MovesTheFocusToTheNoticeAndBackAndIsThePagesWithoutOne) {
    // No notice: the key is the page's, like any other.
    EXPECT_EQ(view().input().keyPressed(press("F6"), WindowMode::Windowed).route, KeyRoute::ToEngine);
    EXPECT_EQ(view().keyboardFocus(), Focus::Page);

    refuseNewWindow();
    EXPECT_EQ(view().keyboardFocus(), Focus::Page) << "showing it takes no focus";
    // From the page: taken before the page sees it.
    EXPECT_EQ(view().input().keyPressed(press("F6"), WindowMode::Windowed),
              (platform::KeyAnswer{KeyRoute::Taken, std::nullopt}));
    EXPECT_EQ(view().keyboardFocus(), Focus::Notice);
    EXPECT_FALSE(hiding());
    // From a button of the notice, the press reaches the core as one nothing
    // took; Shift+F6 goes the same way.
    EXPECT_EQ(view().input().keyLeftUnhandled(press("F6", platform::ModifierShift), WindowMode::Windowed).route,
              KeyRoute::Taken);
    EXPECT_EQ(view().keyboardFocus(), Focus::Page);
    EXPECT_TRUE(hiding());
    EXPECT_EQ(view().input().keyPressed(press("F6"), WindowMode::FullScreen).route, KeyRoute::Taken);
    EXPECT_EQ(view().keyboardFocus(), Focus::Notice);
    // Other keys and other chords of F6 are not the notice's.
    for (const KeyPress& other : {press("F6", platform::ModifierCommand), press("F7"), press("Tab")}) {
        SCOPED_TRACE(other.readings.front().key);
        EXPECT_NE(view().input().keyLeftUnhandled(other, WindowMode::Windowed).route, KeyRoute::Taken);
        EXPECT_EQ(view().keyboardFocus(), Focus::Notice);
    }
}

TEST_F(PageNoticeTest, WhenItGoesWithTheFocusThePageHasTheFocusAgain) {
    struct Row {
        std::string what;
        std::function<void(PageNoticeTest&, std::uint64_t id)> ends;
    };
    const std::vector<Row> rows{
        {"its close button", [](PageNoticeTest& t, std::uint64_t id) { t.view().ui().noticeClosed(id); }},
        {"Open here",
         [](PageNoticeTest& t, std::uint64_t id) { t.view().ui().noticeActionChosen(id, NoticeAction::OpenHere); }},
        {"Open in browser",
         [](PageNoticeTest& t, std::uint64_t id) {
             t.view().ui().noticeActionChosen(id, NoticeAction::OpenInBrowser);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::uint64_t id = refuseNewWindow();
        view().focusNotice();
        row.ends(*this, id);
        EXPECT_FALSE(view().notice().has_value());
        EXPECT_EQ(view().keyboardFocus(), Focus::Page);
    }
    // Without the focus it leaves the focus where it is.
    const std::uint64_t id = refuseNewWindow();
    view().ui().noticeClosed(id);
    EXPECT_EQ(view().keyboardFocus(), Focus::Page);
}

TEST_F(PageNoticeTest, ANoticeThatTakesThePlaceOfAFocusedOneTakesTheFocus) {
    refuseNewWindow();
    view().focusNotice();
    view().press("https://localhost:8443/files/a.zip");
    view().navigation().decidePolicyForNavigationAction({"https://localhost:8443/files/a.zip", true, true, true});
    ASSERT_EQ(view().notices.size(), 2u);
    EXPECT_EQ(view().notice()->text, "This application does not download files.");
    EXPECT_EQ(view().keyboardFocus(), Focus::Notice);
    EXPECT_FALSE(hiding());
    // Its buttons act on its own address.
    view().ui().noticeActionChosen(view().notice()->id, NoticeAction::OpenInBrowser);
    EXPECT_EQ(view().desktopLaunches, (std::vector<std::string>{"https://localhost:8443/files/a.zip"}));
    EXPECT_EQ(view().keyboardFocus(), Focus::Page);
}

TEST_F(PageNoticeTest, ReportsForANoticeThatIsGoneDoNothing) {
    const std::uint64_t first = refuseNewWindow();
    view().ui().noticeClosed(first);
    const std::uint64_t second = refuseNewWindow("https://localhost:8443/cases/frame.html");
    ASSERT_NE(first, second);
    view().ui().noticeFocusChanged(first, Presence::Inside);
    view().ui().noticePointerChanged(first, Presence::Inside);
    EXPECT_TRUE(hiding());
    view().ui().noticeActionChosen(first, NoticeAction::OpenInBrowser);
    view().ui().noticeClosed(first);
    EXPECT_TRUE(view().desktopLaunches.empty());
    ASSERT_TRUE(view().notice().has_value());
    EXPECT_EQ(view().notice()->id, second);
}

}  // namespace
}  // namespace lexora::shell
