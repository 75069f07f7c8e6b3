#include "shell/gtk/gtk_notice_bar.h"

namespace lexora::gtk {

namespace {

// The bar's own close button shows an icon and no text: the name is what a
// screen reader reads. It is the one button inside the bar that is not one
// of the notice's.
void nameCloseButton(GtkWidget* widget) {
    if (GTK_IS_BUTTON(widget) && !g_object_get_data(G_OBJECT(widget), "lexora-notice-button")) {
        atk_object_set_name(gtk_widget_get_accessible(widget), "Close notice");
        gtk_widget_set_tooltip_text(widget, "Close notice");
        return;
    }
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), [](GtkWidget* child, gpointer) { nameCloseButton(child); }, nullptr);
}

}  // namespace

GtkNoticeBar::GtkNoticeBar(GtkOverlay* overlay, Chosen chosen) : bar_(gtk_info_bar_new()), chosen_(std::move(chosen)) {
    gtk_widget_set_name(bar_, "refusal-notice");
    gtk_info_bar_set_message_type(GTK_INFO_BAR(bar_), GTK_MESSAGE_INFO);
    gtk_info_bar_set_show_close_button(GTK_INFO_BAR(bar_), TRUE);
    // The sentence, and the address it is about on a line of its own.
    GtkWidget* lines = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
    label_ = gtk_label_new("");
    gtk_label_set_line_wrap(GTK_LABEL(label_), TRUE);
    gtk_label_set_xalign(GTK_LABEL(label_), 0);
    address_ = gtk_label_new("");
    gtk_label_set_xalign(GTK_LABEL(address_), 0);
    gtk_label_set_selectable(GTK_LABEL(address_), FALSE);
    gtk_widget_set_name(address_, "refusal-notice-address");
    gtk_box_pack_start(GTK_BOX(lines), label_, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(lines), address_, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(gtk_info_bar_get_content_area(GTK_INFO_BAR(bar_))), lines);
    gtk_widget_show(label_);
    gtk_widget_show(lines);
    g_signal_connect(bar_, "response", G_CALLBACK(onResponse), this);
    gtk_widget_set_no_show_all(bar_, TRUE);
    gtk_widget_set_halign(bar_, GTK_ALIGN_FILL);
    gtk_widget_set_valign(bar_, GTK_ALIGN_START);
    gtk_overlay_add_overlay(overlay, bar_);
}

GtkNoticeBar::~GtkNoticeBar() { g_signal_handlers_disconnect_by_data(bar_, this); }

void GtkNoticeBar::show(const platform::Notice& notice) {
    notice_ = notice;
    GtkWidget* actions = gtk_info_bar_get_action_area(GTK_INFO_BAR(bar_));
    // The buttons of the notice before: every child of the action area but
    // the close button, which the bar keeps.
    GList* children = gtk_container_get_children(GTK_CONTAINER(actions));
    for (GList* child = children; child; child = child->next) {
        if (g_object_get_data(G_OBJECT(child->data), "lexora-notice-button"))
            gtk_widget_destroy(GTK_WIDGET(child->data));
    }
    g_list_free(children);
    gtk_label_set_text(GTK_LABEL(label_), notice.text.c_str());
    gtk_label_set_text(GTK_LABEL(address_), notice.address.c_str());
    for (std::size_t index = 0; index < notice.buttons.size(); ++index) {
        GtkWidget* button =
            gtk_info_bar_add_button(GTK_INFO_BAR(bar_), notice.buttons[index].label.c_str(), gint(index));
        g_object_set_data(G_OBJECT(button), "lexora-notice-button", GINT_TO_POINTER(1));
    }
    nameCloseButton(bar_);
    gtk_widget_set_no_show_all(bar_, FALSE);
    gtk_widget_show_all(bar_);
    gtk_widget_set_no_show_all(bar_, TRUE);
    // No empty line for a notice about no address.
    gtk_widget_set_visible(address_, !notice.address.empty());
}

void GtkNoticeBar::hide(GtkWidget* page) {
    GtkWidget* top = gtk_widget_get_toplevel(bar_);
    GtkWidget* focused = GTK_IS_WINDOW(top) ? gtk_window_get_focus(GTK_WINDOW(top)) : nullptr;
    const bool hadFocus = focused && gtk_widget_is_ancestor(focused, bar_);
    gtk_widget_hide(bar_);
    if (hadFocus && page)
        gtk_widget_grab_focus(page);
}

void GtkNoticeBar::onResponse(GtkInfoBar*, gint response, gpointer data) {
    auto* self = static_cast<GtkNoticeBar*>(data);
    const std::uint64_t id = self->notice_.id;
    if (response >= 0 && std::size_t(response) < self->notice_.buttons.size()) {
        self->chosen_(id, self->notice_.buttons[std::size_t(response)].action);
        return;
    }
    // The close button (GTK_RESPONSE_CLOSE).
    self->chosen_(id, std::nullopt);
}

}  // namespace lexora::gtk
