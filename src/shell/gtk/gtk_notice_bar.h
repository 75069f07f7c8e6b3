#pragma once
// The notice over the top of the page (a GtkInfoBar in the page's overlay): the core's sentence, the
// address it is about, its buttons and a close button. Showing it never takes the focus from the
// page; its buttons are reached with Tab like any other control.

#include <cstdint>
#include <functional>
#include <optional>

#include <gtk/gtk.h>

#include "shell/platform/notice.h"

namespace lexora::gtk {

class GtkNoticeBar {
public:
    // Called with the notice's id and the chosen action, or with no action
    // for the close button.
    using Chosen = std::function<void(std::uint64_t noticeId, std::optional<platform::NoticeAction> action)>;

    // Adds the bar, hidden, over the top of the page's overlay: the page
    // keeps its size while the bar shows.
    GtkNoticeBar(GtkOverlay* overlay, Chosen chosen);
    ~GtkNoticeBar();
    GtkNoticeBar(const GtkNoticeBar&) = delete;
    GtkNoticeBar& operator=(const GtkNoticeBar&) = delete;

    // Shows the notice in place of the one shown.
    void show(const platform::Notice& notice);
    // Hides it; a focused button gives the focus to `page`.
    void hide(GtkWidget* page);

private:
    static void onResponse(GtkInfoBar*, gint response, gpointer self);

    GtkWidget* bar_;     // owned by the overlay
    GtkWidget* label_;    // owned by the bar
    GtkWidget* address_;  // owned by the bar
    Chosen chosen_;
    platform::Notice notice_;
};

}  // namespace lexora::gtk
