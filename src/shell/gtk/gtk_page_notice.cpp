// The web view's notice above the page (GtkNoticeBar) and the hand-over of
// a web address to the desktop's web browser.

#include "base/main_thread.h"
#include "shell/gtk/gtk_shell_web_view.h"

namespace lexora::gtk {

void GtkShellWebView::showNotice(const platform::Notice& notice) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!notice_) {
        notice_ = std::make_unique<GtkNoticeBar>(
            GTK_OVERLAY(pageOverlay_), [this](std::uint64_t id, std::optional<platform::NoticeAction> action) {
                if (action)
                    ui_.noticeActionChosen(id, *action);
                else
                    ui_.noticeClosed(id);
            });
    }
    notice_->show(notice);
}

void GtkShellWebView::hideNotice() {
    LEXORA_ASSERT_MAIN_THREAD();
    if (notice_)
        notice_->hide(widget());
}

void GtkShellWebView::openInBrowser(const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    // The desktop's default handler of web addresses is its web browser.
    // Nothing more to tell when it has none: the notice is gone already.
    GErrorHolder error;
    g_app_info_launch_default_for_uri(url.c_str(), nullptr, error.out());
}

}  // namespace lexora::gtk
