#pragma once
// Drags over the web view, taken before the engine sees them and reported to
// the input client as entered, updated, performed and exited.
//
// GTK 3 has no enter signal (the first motion is the enter) and reports a
// leave before the drop of a successful drop; a leave is therefore held back
// until the main loop is idle, and dropped when a drop follows it, so the
// input client hears Enter, Over..., then either Drop or Exit.

#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "shell/platform/web_view_clients.h"

namespace lexora::gtk {

class GtkDragTracker {
public:
    // Connects to the widget's drag signals ahead of the engine's handlers.
    GtkDragTracker(GtkWidget* widget, platform::InputClient& input);
    GtkDragTracker(const GtkDragTracker&) = delete;
    GtkDragTracker& operator=(const GtkDragTracker&) = delete;
    ~GtkDragTracker();

private:
    enum class Awaiting { Nothing, EnterPaths, DropPaths };

    static gboolean onMotion(GtkWidget*, GdkDragContext*, gint x, gint y, guint time, gpointer self);
    static void onLeave(GtkWidget*, GdkDragContext*, guint time, gpointer self);
    static gboolean onDrop(GtkWidget*, GdkDragContext*, gint x, gint y, guint time, gpointer self);
    static void onDataReceived(GtkWidget*, GdkDragContext*, gint x, gint y, GtkSelectionData*, guint info,
                               guint time, gpointer self);
    static gboolean onLeaveSettled(gpointer self);

    // Asks for the dragged file names; false when the drag carries none.
    bool requestPaths(GdkDragContext* context, guint time, Awaiting purpose);
    void cancelPendingLeave();

    GtkWidget* widget_;
    platform::InputClient& input_;
    bool inside_ = false;
    bool entered_ = false;  // the input client heard the enter
    Awaiting awaiting_ = Awaiting::Nothing;
    platform::DragPosition position_;
    guint pendingLeave_ = 0;
};

}  // namespace lexora::gtk
