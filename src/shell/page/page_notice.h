#pragma once
// The one notice of a web view, as the user meets it: the parts of the core
// that tell the user something (a refused click, a page that stopped
// answering) show their notice here, and this decides how it behaves as a
// control of the window.
//
// - One at a time: a notice takes the place of the one shown.
// - A notice with a time goes by itself after it, but never while the user
//   is at it (its keyboard focus or the pointer): the time starts again
//   when the user leaves it.
// - F6 (or Shift+F6) moves the keyboard focus from the page to the notice's
//   first button and back, as the panes and infobars of a browser; while no
//   notice shows, the key is the page's.
// - When it goes while it has the focus, the focus goes back to the page.

#include <chrono>
#include <cstdint>
#include <optional>

#include "shell/page/page_timer.h"
#include "shell/platform/key_press.h"
#include "shell/platform/web_view.h"

namespace lexora::shell {

// A part of the core that shows notices.
class NoticeOwner {
public:
    virtual ~NoticeOwner() = default;
    // The user chose a button its notice offered; the notice is gone already.
    virtual void noticeActionChosen(platform::NoticeAction action) = 0;
    // Its notice went without the owner taking it back: the user closed it,
    // its time ran out, or another owner's notice took its place.
    virtual void noticeGone() = 0;
};

class PageNotice {
public:
    // The name of the timer that hides a notice by itself.
    static constexpr const char* HideTimer = "notice hiding";

    PageNotice() : hideTimer_(HideTimer, [this] { timeRanOut(); }) {}
    PageNotice(const PageNotice&) = delete;
    PageNotice& operator=(const PageNotice&) = delete;

    // The native web view the notice is shown in; null once it is gone (the
    // notice's timer stops then).
    void attach(platform::WebView* view);

    // Shows `notice` (its id given here) for `owner`, which outlives it, in
    // place of the one shown. With `shownFor` it goes by itself after that
    // long (see above); without, it stays until its owner takes it back or
    // the user closes it. When the notice before had the keyboard focus,
    // the focus goes to the new one.
    void show(platform::Notice notice, std::optional<std::chrono::milliseconds> shownFor, NoticeOwner& owner);
    // The owner's notice stays as it is, its time counted from now again.
    void restartTime(const NoticeOwner& owner);
    // The owner takes its notice back; nothing when another one's is shown.
    void hide(const NoticeOwner& owner);

    // What the backend reports of the notice of that id (UiClient); a report
    // for a notice that is gone is ignored. Any choice hides the notice; only
    // one of its buttons' actions reaches the owner.
    void actionChosen(std::uint64_t noticeId, platform::NoticeAction action);
    void closed(std::uint64_t noticeId);
    void focusChanged(std::uint64_t noticeId, platform::Presence focus);
    void pointerChanged(std::uint64_t noticeId, platform::Presence pointer);

    // A key press (InputClient::keyPressed, keyLeftUnhandled): true when it
    // is the key that moves the focus between the page and the notice and a
    // notice shows; the focus has moved then and the press is taken.
    bool keyPressed(const platform::KeyPress& press);

    // The notice shown, if any.
    const std::optional<platform::Notice>& shown() const { return shown_; }
    bool shownBy(const NoticeOwner& owner) const { return shown_ && owner_ == &owner; }
    // Whether the user is at the notice shown.
    bool userIsAt() const { return focus_ == platform::Presence::Inside || pointer_ == platform::Presence::Inside; }

private:
    // The notice goes; `owner` is told unless it took the notice back itself.
    void remove(NoticeOwner* tell);
    void timeRanOut();
    // The focus or the pointer (`known`) is `now` at the notice of that id.
    void presenceChanged(std::uint64_t noticeId, platform::Presence& known, platform::Presence now);
    // Starts the time of the notice shown, unless it has none or the user is at it.
    void startTime();

    platform::WebView* view_ = nullptr;
    std::optional<platform::Notice> shown_;
    NoticeOwner* owner_ = nullptr;
    std::optional<std::chrono::milliseconds> shownFor_;
    platform::Presence focus_ = platform::Presence::Outside;
    platform::Presence pointer_ = platform::Presence::Outside;
    std::uint64_t lastId_ = 0;
    PageTimer hideTimer_;
};

}  // namespace lexora::shell
