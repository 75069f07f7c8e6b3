#include "shell/page/page_notice.h"

#include <algorithm>

#include "base/main_thread.h"

namespace lexora::shell {

using platform::Presence;

void PageNotice::attach(platform::WebView* view) {
    view_ = view;
    if (view_ == nullptr)
        hideTimer_.cancel();
}

void PageNotice::show(platform::Notice notice, std::optional<std::chrono::milliseconds> shownFor,
                      NoticeOwner& owner) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (view_ == nullptr)
        return;
    NoticeOwner* before = shown_ ? owner_ : nullptr;
    const bool hadFocus = shown_ && focus_ == Presence::Inside;
    notice.id = ++lastId_;
    shown_ = std::move(notice);
    owner_ = &owner;
    shownFor_ = shownFor;
    // The buttons that had the focus are gone; the pointer stays over the
    // bar, which the new notice fills in turn.
    focus_ = Presence::Outside;
    view_->showNotice(*shown_);
    if (hadFocus)
        view_->focusNotice();
    startTime();
    if (before != nullptr && before != &owner)
        before->noticeGone();
}

void PageNotice::restartTime(const NoticeOwner& owner) {
    if (shownBy(owner))
        startTime();
}

void PageNotice::hide(const NoticeOwner& owner) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (shownBy(owner))
        remove(nullptr);
}

void PageNotice::actionChosen(std::uint64_t noticeId, platform::NoticeAction action) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!shown_ || shown_->id != noticeId)
        return;
    const bool offered = std::any_of(shown_->buttons.begin(), shown_->buttons.end(),
                                     [action](const platform::NoticeButton& button) { return button.action == action; });
    NoticeOwner* owner = owner_;
    remove(nullptr);
    if (offered)
        owner->noticeActionChosen(action);
    else
        owner->noticeGone();
}

void PageNotice::closed(std::uint64_t noticeId) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (shown_ && shown_->id == noticeId)
        remove(owner_);
}

void PageNotice::focusChanged(std::uint64_t noticeId, Presence focus) { presenceChanged(noticeId, focus_, focus); }

void PageNotice::pointerChanged(std::uint64_t noticeId, Presence pointer) {
    presenceChanged(noticeId, pointer_, pointer);
}

void PageNotice::presenceChanged(std::uint64_t noticeId, Presence& known, Presence now) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!shown_ || shown_->id != noticeId || known == now)
        return;
    known = now;
    startTime();
}

bool PageNotice::keyPressed(const platform::KeyPress& press) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!shown_ || view_ == nullptr || press.readings.empty())
        return false;
    const platform::KeyChord& typed = press.readings.front();
    if (typed.key != "F6" || typed.keypad || (typed.modifiers & ~platform::ModifierShift) != 0)
        return false;
    // Two places to go between, so Shift+F6 goes the same way back.
    if (focus_ == Presence::Inside)
        view_->focus();
    else
        view_->focusNotice();
    return true;
}

void PageNotice::remove(NoticeOwner* tell) {
    hideTimer_.cancel();
    if (!shown_)
        return;
    const bool hadFocus = focus_ == Presence::Inside;
    shown_.reset();
    owner_ = nullptr;
    shownFor_.reset();
    focus_ = Presence::Outside;
    pointer_ = Presence::Outside;
    if (view_ != nullptr) {
        view_->hideNotice();
        // A hidden button keeps no focus: the page has it again.
        if (hadFocus)
            view_->focus();
    }
    if (tell != nullptr)
        tell->noticeGone();
}

void PageNotice::timeRanOut() {
    if (shown_ && !userIsAt())
        remove(owner_);
}

void PageNotice::startTime() {
    if (!shown_ || !shownFor_ || userIsAt()) {
        hideTimer_.cancel();
        return;
    }
    hideTimer_.start(view_, *shownFor_);
}

}  // namespace lexora::shell
