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

#include "shell/page/page_notice.h"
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

// The refusals' notices of one web view, shown on its page notice: a
// refusal while one is shown replaces it, or, when it says the same of the
// same address, keeps it with its time from the start again (a repeated
// click never stacks notices). Its buttons act on the address it names.
class RefusalNotices final : public NoticeOwner {
public:
    // `notice` outlives this object.
    explicit RefusalNotices(PageNotice& notice) : notice_(notice) {}
    RefusalNotices(const RefusalNotices&) = delete;
    RefusalNotices& operator=(const RefusalNotices&) = delete;

    // The native web view the buttons act on; null once it is gone.
    void attach(platform::WebView* view) { view_ = view; }

    void refused(Refusal refusal, const std::string& url, Gesture gesture);

    // The refusal's notice shown, if any.
    const platform::Notice* shown() const { return notice_.shownBy(*this) ? &*notice_.shown() : nullptr; }

    // NoticeOwner
    void noticeActionChosen(platform::NoticeAction action) override;
    void noticeGone() override;

private:
    PageNotice& notice_;
    platform::WebView* view_ = nullptr;
    // The address the notice shown names.
    std::string url_;
};

}  // namespace lexora::shell
