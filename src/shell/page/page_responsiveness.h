#pragma once
// A page whose content process stopped answering (a script in an endless
// loop), explained: the notice "This page is not responding", with Reload
// (which ends the stuck process first and loads the page again) and Wait.
// It goes by itself when the page answers again.
//
// The page counts as not answering when the engine says so (WebKitGTK), or
// when the page's process has not answered a question for NotAnsweringAfter:
// the core asks one (WebView::askPageProcess) at a user's press in the web
// view, unless one is out already, as the engine times its input events,
// and once more AskAgainAfterPress after its answer, for what the press
// started (a click's handler runs at the button's release).

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "shell/page/page_notice.h"
#include "shell/page/page_recovery.h"
#include "shell/page/page_timer.h"
#include "shell/platform/web_view.h"

namespace lexora::shell {

inline constexpr std::string_view NotRespondingText = "This page is not responding";
inline constexpr std::string_view WaitLabel = "Wait";

// A question the page's process has not answered for this long means it
// stopped answering (the engine's own time-out for an input event).
inline constexpr std::chrono::seconds NotAnsweringAfter{3};
// The second question of a press is asked this long after the first one's
// answer.
inline constexpr std::chrono::seconds AskAgainAfterPress{1};
// After Wait, the notice comes again when the page still has not answered
// this much later.
inline constexpr std::chrono::seconds AskAgainAfterWait{10};

class PageResponsiveness final : public NoticeOwner {
public:
    // The names of its timers on the web view.
    static constexpr const char* AnswerTimer = "page answer";
    static constexpr const char* WaitTimer = "page wait";
    static constexpr const char* FollowUpTimer = "page question after a press";

    // `notice` and `recovery` outlive this object.
    PageResponsiveness(PageNotice& notice, PageRecovery& recovery);
    PageResponsiveness(const PageResponsiveness&) = delete;
    PageResponsiveness& operator=(const PageResponsiveness&) = delete;

    // The native web view; null once it is gone (its timers stop then).
    void attach(platform::WebView* view);

    // A user's press in the web view.
    void userPressed();
    // The engine's word on the page's process (NavigationClient).
    void engineSays(platform::Responsiveness responsiveness);
    // The page's process answered that question (NavigationClient).
    void answered(std::uint64_t question);
    // A new document was committed, or the content process ended: nothing
    // of the stuck page is left.
    void pageReplaced();

    bool notAnswering() const { return notAnswering_; }

    // NoticeOwner
    void noticeActionChosen(platform::NoticeAction action) override;
    // Closed, or another notice took its place: as Wait.
    void noticeGone() override;

private:
    void stoppedAnswering();
    void answersAgain();
    void showNotice();
    // The notice comes again if the page still has not answered after a while.
    void waitAgain();
    void ask();

    PageNotice& notice_;
    PageRecovery& recovery_;
    platform::WebView* view_ = nullptr;
    bool notAnswering_ = false;
    // The question out, if any.
    std::optional<std::uint64_t> question_;
    std::uint64_t lastQuestion_ = 0;
    // The question out is a press's first: another follows its answer.
    bool followUpDue_ = false;
    PageTimer answerTimer_;
    PageTimer waitTimer_;
    PageTimer followUpTimer_;
};

}  // namespace lexora::shell
