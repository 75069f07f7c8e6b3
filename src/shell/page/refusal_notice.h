#pragma once
// What the user is told when the application refused what a press asked
// for: a download, a new window, a link no desktop application opens, the
// page's own print(). The page sees the refusal exactly as without a notice;
// the notice is the application's own. Which refusals are told is decided
// before (PressAttribution): a script alone, or a frame, is told nothing.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/page/page_timer.h"
#include "shell/platform/web_view.h"

namespace lexora::shell {

enum class Refusal { Download, NewWindow, NoDesktopHandler, PagePrint };

inline constexpr std::string_view DownloadNoticeText = "This application does not download files.";
inline constexpr std::string_view NewWindowNoticeText = "This link opens a new window.";
inline constexpr std::string_view PagePrintNoticeText = "This page cannot print by itself.";
inline constexpr std::string_view OpenInBrowserLabel = "Open in browser";
inline constexpr std::string_view OpenHereLabel = "Open here";
inline constexpr std::string_view CopyAddressLabel = "Copy address";
inline constexpr std::string_view PrintLabel = "Print\u2026";

// A notice goes away by itself after this long.
inline constexpr std::chrono::seconds NoticeShownFor{15};

// The sentence, the address line and the buttons for a refusal of that
// address (the notice's id left 0): a download offers Open in browser, a new
// window Open here and Open in browser, each only for a web address that may
// be handed on; a link no desktop application opens names its scheme ("No
// application is set up to open mailto: links.") and offers Copy address;
// the page's print() offers the application's Print.
platform::Notice refusalNotice(Refusal refusal, std::string_view url);

// What a button of the notice asks of the core: the action, and the text it
// acts on (the address to open or load, the text to copy; empty for Print).
struct NoticeCommand {
    platform::NoticeAction action = platform::NoticeAction::OpenInBrowser;
    std::string address;
    bool operator==(const NoticeCommand&) const = default;
};

// The notice of one web view: at most one is shown; another refusal while
// one is shown replaces it, or, when it says the same of the same address,
// keeps it (a repeated click never stacks notices). Its buttons act on the
// address it was shown for.
class RefusalNotices {
public:
    // The name of the timer that hides the notice by itself.
    static constexpr const char* HideTimer = "notice hiding";

    RefusalNotices() : hideTimer_(HideTimer, [this] { hide(); }) {}

    // The native web view the notices are shown in; null once it is gone
    // (the notice's timer stops then).
    void attach(platform::WebView* view);

    // Tells the user of the refusal (the caller decided that it is to be told).
    void show(Refusal refusal, const std::string& url);
    // The user chose a button: the notice goes, and what the button asks is
    // returned when the notice shown offered it.
    std::optional<NoticeCommand> actionChosen(std::uint64_t noticeId, platform::NoticeAction action);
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
