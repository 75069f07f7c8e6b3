#pragma once
// What the user is told when the application refused what a press asked
// for: a download, a new window, a link no desktop application opens, the
// page's own print(). The page sees the refusal exactly as without a notice;
// the notice is the application's own. Which refusals are told is decided
// before (PressAttribution): a script alone, or a frame, is told nothing.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "shell/page/page_notice.h"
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

// The refusals' notices of one web view, shown on its page notice: another
// refusal while one is shown replaces it, or, when it says the same of the
// same address, keeps it with its time from the start again (a repeated
// click never stacks notices). Its buttons act on the address it was shown
// for.
class RefusalNotices final : public NoticeOwner {
public:
    // Carries out what a button asks, when the notice offered it.
    using CarryOut = std::function<void(const NoticeCommand& command)>;

    // `notice` outlives this object.
    RefusalNotices(PageNotice& notice, CarryOut carryOut) : notice_(notice), carryOut_(std::move(carryOut)) {}
    RefusalNotices(const RefusalNotices&) = delete;
    RefusalNotices& operator=(const RefusalNotices&) = delete;

    // Tells the user of the refusal (the caller decided that it is to be told).
    void show(Refusal refusal, const std::string& url);

    // The refusal's notice shown, if any.
    const platform::Notice* shown() const { return notice_.shownBy(*this) ? &*notice_.shown() : nullptr; }

    // NoticeOwner
    void noticeActionChosen(platform::NoticeAction action) override;
    void noticeGone() override;

private:
    PageNotice& notice_;
    CarryOut carryOut_;
    // The address the notice shown was shown for.
    std::string url_;
};

}  // namespace lexora::shell
