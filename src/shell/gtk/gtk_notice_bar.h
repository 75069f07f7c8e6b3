#pragma once
// The notice over the bottom edge of the page (a GtkInfoBar in the page's
// overlay, so that the page keeps its size and its top stays in view): the
// core's sentence with the address it is about on a line under it, its
// buttons and a close button, in that order on screen and for Tab. Showing
// it never takes the focus from the page; a screen reader announces it (its
// accessible is a notification, ARIA's alert). It reports its buttons, and
// the keyboard focus and the pointer going in and out of it.

#include <cstdint>
#include <functional>
#include <optional>

#include <gtk/gtk.h>

#include "shell/gtk/gobject_ref.h"
#include "shell/platform/notice.h"

namespace lexora::gtk {

class GtkNoticeBar {
public:
    struct Reports {
        // The notice's id and the chosen action, or no action for the close button.
        std::function<void(std::uint64_t noticeId, std::optional<platform::NoticeAction> action)> chosen;
        std::function<void(std::uint64_t noticeId, platform::Presence focus)> focus;
        std::function<void(std::uint64_t noticeId, platform::Presence pointer)> pointer;
    };

    // Adds the bar, hidden, over the bottom of the page's overlay, in
    // `window`, whose focus it follows.
    GtkNoticeBar(GtkOverlay* overlay, GtkWindow* window, Reports reports);
    ~GtkNoticeBar();
    GtkNoticeBar(const GtkNoticeBar&) = delete;
    GtkNoticeBar& operator=(const GtkNoticeBar&) = delete;

    // Shows the notice in place of the one shown.
    void show(const platform::Notice& notice);
    void hide();
    // Gives the keyboard focus to its first button.
    void focusFirstButton();

private:
    static void onClicked(GtkButton* button, gpointer self);
    static void onFocusWidget(GtkWindow*, GtkWidget* widget, gpointer self);
    static gboolean onCrossing(GtkWidget*, GdkEventCrossing* event, gpointer self);
    void reportFocus();

    // The event box over the page, which the overlay holds too.
    GRef<GtkWidget> box_;
    GtkWidget* bar_;      // owned by the box
    GtkWidget* label_;    // owned by the bar
    GtkWidget* address_;  // owned by the bar
    GtkWidget* close_;    // owned by the bar
    GRef<GtkWindow> window_;
    Reports reports_;
    platform::Notice notice_;
    platform::Presence focus_ = platform::Presence::Outside;
};

}  // namespace lexora::gtk
