#pragma once
// The notice above the page (a GtkInfoBar): the core's sentence, its
// buttons and a close button. Showing it never takes the focus from the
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

    // Packs the bar, hidden, at the top of the box (above the page).
    GtkNoticeBar(GtkBox* box, Chosen chosen);
    ~GtkNoticeBar();
    GtkNoticeBar(const GtkNoticeBar&) = delete;
    GtkNoticeBar& operator=(const GtkNoticeBar&) = delete;

    // Shows the notice in place of the one shown.
    void show(const platform::Notice& notice);
    // Hides it; a focused button gives the focus to `page`.
    void hide(GtkWidget* page);

private:
    static void onResponse(GtkInfoBar*, gint response, gpointer self);

    GtkWidget* bar_;     // owned by the box
    GtkWidget* label_;   // owned by the bar
    Chosen chosen_;
    platform::Notice notice_;
};

}  // namespace lexora::gtk
