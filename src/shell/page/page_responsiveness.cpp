#include "shell/page/page_responsiveness.h"

#include <utility>

#include "base/main_thread.h"
#include "shell/page/recovery_page.h"

namespace lexora::shell {

PageResponsiveness::PageResponsiveness(PageNotice& notice, PageRecovery& recovery)
    : notice_(notice),
      recovery_(recovery),
      answerTimer_(AnswerTimer, [this] { stoppedAnswering(); }),
      waitTimer_(WaitTimer, [this] {
          if (notAnswering_)
              showNotice();
      }),
      followUpTimer_(FollowUpTimer, [this] {
          if (!question_ && !notAnswering_)
              ask();
      }) {}

void PageResponsiveness::attach(platform::WebView* view) {
    view_ = view;
    if (view_ != nullptr)
        return;
    answerTimer_.cancel();
    waitTimer_.cancel();
    followUpTimer_.cancel();
}

void PageResponsiveness::userPressed() {
    LEXORA_ASSERT_MAIN_THREAD();
    if (view_ == nullptr || question_ || notAnswering_)
        return;
    followUpTimer_.cancel();
    followUpDue_ = true;
    ask();
}

void PageResponsiveness::ask() {
    question_ = ++lastQuestion_;
    answerTimer_.start(view_, NotAnsweringAfter);
    view_->askPageProcess(*question_);
}

void PageResponsiveness::engineSays(platform::Responsiveness responsiveness) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (responsiveness == platform::Responsiveness::NotAnswering)
        stoppedAnswering();
    else
        answersAgain();
}

void PageResponsiveness::answered(std::uint64_t question) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (question_ != question)
        return;
    const bool followUp = std::exchange(followUpDue_, false);
    answersAgain();
    if (followUp)
        followUpTimer_.start(view_, AskAgainAfterPress);
}

void PageResponsiveness::pageReplaced() {
    LEXORA_ASSERT_MAIN_THREAD();
    answerTimer_.cancel();
    waitTimer_.cancel();
    followUpTimer_.cancel();
    question_.reset();
    followUpDue_ = false;
    notAnswering_ = false;
    notice_.hide(*this);
}

void PageResponsiveness::noticeActionChosen(platform::NoticeAction action) {
    switch (action) {
    case platform::NoticeAction::Reload:
        // The stuck process is ended first (the recovery knows the page
        // does not answer), then the page loads again. Where the engine
        // cannot end it, the page still does not answer, and is told again.
        recovery_.reload(platform::CachePolicy::Use);
        waitAgain();
        return;
    case platform::NoticeAction::Wait:
        waitAgain();
        return;
    case platform::NoticeAction::OpenInBrowser:
    case platform::NoticeAction::OpenHere:
    case platform::NoticeAction::CopyAddress:
    case platform::NoticeAction::Print:
        // Never offered here.
        return;
    }
}

void PageResponsiveness::noticeGone() { waitAgain(); }

void PageResponsiveness::waitAgain() {
    if (notAnswering_)
        waitTimer_.start(view_, AskAgainAfterWait);
}

void PageResponsiveness::stoppedAnswering() {
    answerTimer_.cancel();
    if (notAnswering_)
        return;
    notAnswering_ = true;
    // From now on Reload ends the process before it loads the page again.
    recovery_.pageDidNotAnswer();
    showNotice();
}

void PageResponsiveness::answersAgain() {
    answerTimer_.cancel();
    waitTimer_.cancel();
    question_.reset();
    if (!notAnswering_)
        return;
    notAnswering_ = false;
    recovery_.pageAnswersAgain();
    notice_.hide(*this);
}

void PageResponsiveness::showNotice() {
    platform::Notice notice;
    notice.text = NotRespondingText;
    notice.buttons = {{platform::NoticeAction::Reload, std::string(ReloadLabel)},
                      {platform::NoticeAction::Wait, std::string(WaitLabel)}};
    notice_.show(std::move(notice), std::nullopt, *this);
}

}  // namespace lexora::shell
