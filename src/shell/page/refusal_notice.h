#pragma once
// What the user is told when the application refused what a click asked
// for: a download, a new window, or a link no desktop application opens.
// The page sees the refusal exactly as without a notice; the notice is the
// application's own. A refusal without a user's click (a script alone) is
// told nothing.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/page/page_timer.h"
#include "shell/platform/web_view.h"

namespace lexora::shell {

enum class Refusal { Download, NewWindow, NoDesktopHandler };

// Whether the user's click or key press asked for it, or a script alone.
enum class Gesture { User, ScriptOnly };

inline constexpr std::string_view DownloadNoticeText = "This application does not download files.";
inline constexpr std::string_view NewWindowNoticeText = "This link opens a new window.";
inline constexpr std::string_view OpenInBrowserLabel = "Open in browser";
inline constexpr std::string_view OpenHereLabel = "Open here";

// A notice goes away by itself after this long.
inline constexpr std::chrono::seconds NoticeShownFor{15};

// True for an http or https address: the only ones handed to a web browser
// or loaded here from a notice.
bool isWebAddress(std::string_view url);

// The sentence and buttons for a refusal of that address (the notice's id
// left 0): a download offers Open in browser, a new window Open here and
// Open in browser, each only for a web address; a link of a scheme no
// desktop application opens names the scheme ("No application is set up to
// open mailto: links.").
platform::Notice refusalNotice(Refusal refusal, std::string_view url);

// The notice of one web view: at most one is shown; a refusal while one is
// shown replaces it, or, when it says the same of the same address, keeps
// it (a repeated click never stacks notices). Its buttons act on the
// address it names.
class RefusalNotices {
public:
    // The name of the timer that hides the notice by itself.
    static constexpr const char* HideTimer = "notice hiding";

    RefusalNotices() : hideTimer_(HideTimer, [this] { hide(); }) {}

    // The native web view the notices are shown in; null once it is gone
    // (the notice's timer stops then).
    void attach(platform::WebView* view);

    void refused(Refusal refusal, const std::string& url, Gesture gesture);
    void actionChosen(std::uint64_t noticeId, platform::NoticeAction action);
    void closed(std::uint64_t noticeId);

    // The notice shown, if any.
    const std::optional<platform::Notice>& shown() const { return shown_; }

private:
    void hide();

    platform::WebView* view_ = nullptr;
    std::optional<platform::Notice> shown_;
    std::string url_;
    std::uint64_t lastId_ = 0;
    PageTimer hideTimer_;
};

}  // namespace lexora::shell
