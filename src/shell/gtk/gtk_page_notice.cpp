// The web view's notice over the page (GtkNoticeBar), its hint (GtkPageHint)
// and the hand-over of a web address to the desktop's web browser.

#include "base/main_thread.h"
#include "shell/gtk/gtk_shell_web_view.h"
#include "shell/gtk/gtk_shell_window.h"

namespace lexora::gtk {

void GtkShellWebView::showNotice(const platform::Notice& notice) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!notice_) {
        GtkNoticeBar::Reports reports{
            [this](std::uint64_t id, std::optional<platform::NoticeAction> action) {
                if (action)
                    ui_.noticeActionChosen(id, *action);
                else
                    ui_.noticeClosed(id);
            },
            [this](std::uint64_t id, platform::Presence focus) { ui_.noticeFocusChanged(id, focus); },
            [this](std::uint64_t id, platform::Presence pointer) { ui_.noticePointerChanged(id, pointer); },
        };
        notice_ = std::make_unique<GtkNoticeBar>(GTK_OVERLAY(pageOverlay_), window_.native(), std::move(reports));
    }
    notice_->show(notice);
}

void GtkShellWebView::hideNotice() {
    LEXORA_ASSERT_MAIN_THREAD();
    if (notice_)
        notice_->hide();
}

void GtkShellWebView::focusNotice() {
    LEXORA_ASSERT_MAIN_THREAD();
    if (notice_)
        notice_->focusFirstButton();
}

void GtkShellWebView::showHint(const std::string& text) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!hint_)
        hint_ = std::make_unique<GtkPageHint>(GTK_OVERLAY(pageOverlay_));
    hint_->show(text);
}

void GtkShellWebView::hideHint() {
    LEXORA_ASSERT_MAIN_THREAD();
    if (hint_)
        hint_->hide();
}

void GtkShellWebView::openInBrowser(const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    // The desktop's default handler of web addresses is its web browser.
    // Nothing more to tell when it has none: the notice is gone already.
    GErrorHolder error;
    g_app_info_launch_default_for_uri(url.c_str(), nullptr, error.out());
}

}  // namespace lexora::gtk
