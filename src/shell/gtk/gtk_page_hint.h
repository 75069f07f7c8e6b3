#pragma once
// The hint over the page (the keys that leave full screen, the zoom level):
// one line in the desktop's in-app notification style, centred at the top of
// the page's overlay. Clicks go through it to the page, and it never takes
// the focus; a screen reader reads it as it comes into view.

#include <string>

#include <gtk/gtk.h>

#include "shell/gtk/gobject_ref.h"

namespace lexora::gtk {

class GtkPageHint {
public:
    // Adds the hint, hidden, to the page's overlay.
    explicit GtkPageHint(GtkOverlay* overlay);
    ~GtkPageHint();
    GtkPageHint(const GtkPageHint&) = delete;
    GtkPageHint& operator=(const GtkPageHint&) = delete;

    // Shows the text in place of the one shown.
    void show(const std::string& text);
    void hide();

private:
    // The frame over the page, which the overlay holds too.
    GRef<GtkWidget> frame_;
    GtkWidget* label_;  // owned by the frame
};

}  // namespace lexora::gtk
