#include "shell/gtk/gtk_page_hint.h"

namespace lexora::gtk {

GtkPageHint::GtkPageHint(GtkOverlay* overlay) : frame_(GRef<GtkWidget>::retain(gtk_frame_new(nullptr))) {
    GtkWidget* frame = frame_.get();
    gtk_widget_set_name(frame, "page-hint");
    gtk_style_context_add_class(gtk_widget_get_style_context(frame), "app-notification");
    label_ = gtk_label_new("");
    gtk_container_add(GTK_CONTAINER(frame), label_);
    gtk_widget_set_halign(frame, GTK_ALIGN_CENTER);
    gtk_widget_set_valign(frame, GTK_ALIGN_START);
    gtk_widget_set_can_focus(frame, FALSE);
    atk_object_set_role(gtk_widget_get_accessible(frame), ATK_ROLE_NOTIFICATION);
    gtk_widget_set_no_show_all(frame, TRUE);
    gtk_overlay_add_overlay(overlay, frame);
    // The page under it keeps its clicks.
    gtk_overlay_set_overlay_pass_through(overlay, frame, TRUE);
}

GtkPageHint::~GtkPageHint() { gtk_widget_destroy(frame_.get()); }

void GtkPageHint::show(const std::string& text) {
    gtk_label_set_text(GTK_LABEL(label_), text.c_str());
    atk_object_set_name(gtk_widget_get_accessible(frame_.get()), text.c_str());
    // A new text comes into view again, for a screen reader to read it.
    gtk_widget_hide(frame_.get());
    gtk_widget_show(label_);
    gtk_widget_show(frame_.get());
}

void GtkPageHint::hide() { gtk_widget_hide(frame_.get()); }

}  // namespace lexora::gtk
