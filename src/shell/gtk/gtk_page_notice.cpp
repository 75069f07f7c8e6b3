// The web view's notice above the page (GtkNoticeBar), the hand-over of an
// address to the desktop's application for it, and the clipboard.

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

bool GtkShellWebView::launch(const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    // Only the scheme's default application: the toolkit's launch may
    // otherwise "succeed" without one, through a file handler of the
    // address's guessed type.
    GOwned<gchar> scheme(g_uri_parse_scheme(url.c_str()));
    GUnique<GAppInfo, g_object_unref> handler(scheme.get() ? g_app_info_get_default_for_uri_scheme(scheme.get())
                                                     : nullptr);
    if (!handler)
        return false;
    GErrorHolder error;
    return g_app_info_launch_default_for_uri(url.c_str(), nullptr, error.out());
}

void GtkShellWebView::copyToClipboard(const std::string& text) {
    LEXORA_ASSERT_MAIN_THREAD();
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), text.c_str(), gint(text.size()));
}

}  // namespace lexora::gtk
