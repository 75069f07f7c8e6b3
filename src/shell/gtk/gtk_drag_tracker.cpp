#include "shell/gtk/gtk_drag_tracker.h"

#include "shell/gtk/gobject_ref.h"

namespace lexora::gtk {

namespace {

// An operation other than Copy becomes action 0, which tells the drag source that a drop is
// refused here.
GdkDragAction actionFor(platform::DragOperation operation) {
    return operation == platform::DragOperation::Copy ? GDK_ACTION_COPY : GdkDragAction(0);
}

std::vector<std::string> pathsFrom(GtkSelectionData* data) {
    std::vector<std::string> paths;
    GUnique<gchar*, g_strfreev> uris(data ? gtk_selection_data_get_uris(data) : nullptr);
    for (gchar** uri = uris.get(); uri && *uri; ++uri) {
        GOwned<gchar> path(g_filename_from_uri(*uri, nullptr, nullptr));
        if (path.get())
            paths.emplace_back(path.get());
    }
    return paths;
}

}  // namespace

GtkDragTracker::GtkDragTracker(GtkWidget* widget, platform::InputClient& input)
    : widget_(widget), input_(input) {
    // Handlers connected here run before the engine's class handlers; each
    // one stops the signal, so the engine never hears of the drag.
    g_signal_connect(widget, "drag-motion", G_CALLBACK(onMotion), this);
    g_signal_connect(widget, "drag-leave", G_CALLBACK(onLeave), this);
    g_signal_connect(widget, "drag-drop", G_CALLBACK(onDrop), this);
    g_signal_connect(widget, "drag-data-received", G_CALLBACK(onDataReceived), this);
}

GtkDragTracker::~GtkDragTracker() {
    // The idle source and the signal handlers hold this object's raw pointer, so both must go
    // before it does. The widget must still be alive here.
    cancelPendingLeave();
    g_signal_handlers_disconnect_by_data(widget_, this);
}

bool GtkDragTracker::requestPaths(GdkDragContext* context, guint time, Awaiting purpose) {
    GdkAtom uriList = gdk_atom_intern_static_string("text/uri-list");
    for (GList* target = gdk_drag_context_list_targets(context); target; target = target->next) {
        if (GDK_POINTER_TO_ATOM(target->data) == uriList) {
            // Set before the request, because the data handler has only this to tell an enter's
            // reply from a drop's.
            awaiting_ = purpose;
            gtk_drag_get_data(widget_, context, uriList, time);
            return true;
        }
    }
    return false;
}

void GtkDragTracker::cancelPendingLeave() {
    if (pendingLeave_) {
        g_source_remove(pendingLeave_);
        pendingLeave_ = 0;
    }
}

gboolean GtkDragTracker::onMotion(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time,
                                  gpointer data) {
    auto* self = static_cast<GtkDragTracker*>(data);
    self->cancelPendingLeave();
    self->position_ = {x, y};
    if (!self->inside_) {
        self->inside_ = true;
        self->entered_ = false;
        if (!self->requestPaths(context, time, Awaiting::EnterPaths)) {
            self->entered_ = true;
            gdk_drag_status(context, actionFor(self->input_.draggingEntered({}, self->position_)), time);
        } else {
            gdk_drag_status(context, GDK_ACTION_COPY, time);
        }
    } else if (self->entered_) {
        gdk_drag_status(context, actionFor(self->input_.draggingUpdated(self->position_)), time);
    } else {
        gdk_drag_status(context, GDK_ACTION_COPY, time);
    }
    g_signal_stop_emission_by_name(widget, "drag-motion");
    return TRUE;
}

void GtkDragTracker::onLeave(GtkWidget* widget, GdkDragContext*, guint, gpointer data) {
    auto* self = static_cast<GtkDragTracker*>(data);
    g_signal_stop_emission_by_name(widget, "drag-leave");
    if (self->inside_ && !self->pendingLeave_)
        self->pendingLeave_ = g_idle_add(onLeaveSettled, self);
}

gboolean GtkDragTracker::onLeaveSettled(gpointer data) {
    auto* self = static_cast<GtkDragTracker*>(data);
    self->pendingLeave_ = 0;
    self->inside_ = false;
    self->awaiting_ = Awaiting::Nothing;
    if (self->entered_) {
        self->entered_ = false;
        self->input_.draggingExited();
    }
    return G_SOURCE_REMOVE;
}

gboolean GtkDragTracker::onDrop(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time,
                                gpointer data) {
    auto* self = static_cast<GtkDragTracker*>(data);
    // The leave GTK reported just before belongs to this drop.
    self->cancelPendingLeave();
    self->position_ = {x, y};
    g_signal_stop_emission_by_name(widget, "drag-drop");
    if (!self->requestPaths(context, time, Awaiting::DropPaths)) {
        bool accepted = self->input_.performDragOperation({}, self->position_);
        self->inside_ = false;
        self->entered_ = false;
        gtk_drag_finish(context, accepted, FALSE, time);
    }
    return TRUE;
}

void GtkDragTracker::onDataReceived(GtkWidget* widget, GdkDragContext* context, gint, gint,
                                    GtkSelectionData* selection, guint, guint time, gpointer data) {
    auto* self = static_cast<GtkDragTracker*>(data);
    g_signal_stop_emission_by_name(widget, "drag-data-received");
    Awaiting purpose = self->awaiting_;
    self->awaiting_ = Awaiting::Nothing;
    if (purpose == Awaiting::EnterPaths) {
        self->entered_ = true;
        gdk_drag_status(context, actionFor(self->input_.draggingEntered(pathsFrom(selection), self->position_)),
                        time);
    } else if (purpose == Awaiting::DropPaths) {
        if (!self->entered_)
            self->input_.draggingEntered(pathsFrom(selection), self->position_);
        bool accepted = self->input_.performDragOperation(pathsFrom(selection), self->position_);
        self->inside_ = false;
        self->entered_ = false;
        gtk_drag_finish(context, accepted, FALSE, time);
    }
}

}  // namespace lexora::gtk
