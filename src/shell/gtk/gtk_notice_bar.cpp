#include "shell/gtk/gtk_notice_bar.h"

namespace lexora::gtk {

namespace {

// Marks the notice's own buttons (not the close button) with their index + 1.
constexpr const char* ButtonIndexKey = "lexora-notice-button";

// The row of the sentence and of every button.
GtkWidget* contentArea(GtkWidget* bar) { return gtk_info_bar_get_content_area(GTK_INFO_BAR(bar)); }

// A compact bar: it lies over the page's bottom edge, and covers as little
// of it as the buttons allow.
constexpr const char* CompactStyle = R"(
#page-notice button { min-height: 22px; padding: 2px 10px; }
)";

void addCompactStyle(GtkWidget* bar) {
    auto provider = GRef<GtkCssProvider>::adopt(gtk_css_provider_new());
    gtk_css_provider_load_from_data(provider.get(), CompactStyle, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gtk_widget_get_screen(bar), GTK_STYLE_PROVIDER(provider.get()),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

}  // namespace

GtkNoticeBar::GtkNoticeBar(GtkOverlay* overlay, GtkWindow* window, Reports reports)
    : box_(GRef<GtkWidget>::retain(gtk_event_box_new())),
      bar_(gtk_info_bar_new()),
      window_(GRef<GtkWindow>::retain(window)),
      reports_(std::move(reports)) {
    gtk_widget_set_name(bar_, "page-notice");
    addCompactStyle(bar_);
    gtk_info_bar_set_message_type(GTK_INFO_BAR(bar_), GTK_MESSAGE_INFO);
    // Everything in one row, so that the screen's order is Tab's: the
    // sentence (with the address it is about on a line under it), the
    // notice's buttons, the close button. The bar's own close button and
    // action area stay unused.
    GtkWidget* lines = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
    label_ = gtk_label_new("");
    gtk_label_set_line_wrap(GTK_LABEL(label_), TRUE);
    gtk_label_set_xalign(GTK_LABEL(label_), 0);
    address_ = gtk_label_new("");
    gtk_label_set_xalign(GTK_LABEL(address_), 0);
    gtk_widget_set_name(address_, "page-notice-address");
    gtk_box_pack_start(GTK_BOX(lines), label_, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(lines), address_, FALSE, FALSE, 0);
    gtk_widget_set_margin_start(lines, 8);
    gtk_widget_set_valign(lines, GTK_ALIGN_CENTER);
    gtk_box_pack_start(GTK_BOX(contentArea(bar_)), lines, TRUE, TRUE, 0);
    gtk_container_set_border_width(GTK_CONTAINER(contentArea(bar_)), 3);
    GtkWidget* actions = gtk_info_bar_get_action_area(GTK_INFO_BAR(bar_));
    gtk_widget_set_no_show_all(actions, TRUE);
    gtk_widget_hide(actions);
    // An icon and no text: the name is what a screen reader reads.
    close_ = gtk_button_new_from_icon_name("window-close-symbolic", GTK_ICON_SIZE_BUTTON);
    gtk_button_set_relief(GTK_BUTTON(close_), GTK_RELIEF_NONE);
    gtk_widget_set_tooltip_text(close_, "Close notice");
    atk_object_set_name(gtk_widget_get_accessible(close_), "Close notice");
    g_signal_connect(close_, "clicked", G_CALLBACK(onClicked), this);
    gtk_box_pack_end(GTK_BOX(contentArea(bar_)), close_, FALSE, FALSE, 0);
    // ARIA's alert is a notification here: a screen reader reads one as it
    // comes into view.
    atk_object_set_role(gtk_widget_get_accessible(bar_), ATK_ROLE_NOTIFICATION);

    gtk_container_add(GTK_CONTAINER(box_.get()), bar_);
    // A window of its own, which the bar's windows lie in: the pointer
    // crossing into any part of the bar crosses into it.
    gtk_event_box_set_visible_window(GTK_EVENT_BOX(box_.get()), TRUE);
    gtk_widget_add_events(box_.get(), GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK);
    g_signal_connect(box_.get(), "enter-notify-event", G_CALLBACK(onCrossing), this);
    g_signal_connect(box_.get(), "leave-notify-event", G_CALLBACK(onCrossing), this);
    gtk_widget_set_no_show_all(box_.get(), TRUE);
    gtk_widget_set_halign(box_.get(), GTK_ALIGN_FILL);
    gtk_widget_set_valign(box_.get(), GTK_ALIGN_END);
    gtk_overlay_add_overlay(overlay, box_.get());
    g_signal_connect_after(window, "set-focus", G_CALLBACK(onFocusWidget), this);
}

GtkNoticeBar::~GtkNoticeBar() {
    g_signal_handlers_disconnect_by_data(window_.get(), this);
    // Its buttons' handlers go with it.
    gtk_widget_destroy(box_.get());
}

void GtkNoticeBar::show(const platform::Notice& notice) {
    notice_ = notice;
    GList* children = gtk_container_get_children(GTK_CONTAINER(contentArea(bar_)));
    for (GList* child = children; child; child = child->next) {
        if (g_object_get_data(G_OBJECT(child->data), ButtonIndexKey))
            gtk_widget_destroy(GTK_WIDGET(child->data));
    }
    g_list_free(children);
    gtk_label_set_text(GTK_LABEL(label_), notice.text.c_str());
    gtk_label_set_text(GTK_LABEL(address_), notice.address.c_str());
    for (std::size_t index = 0; index < notice.buttons.size(); ++index) {
        GtkWidget* button = gtk_button_new_with_label(notice.buttons[index].label.c_str());
        g_object_set_data(G_OBJECT(button), ButtonIndexKey, GSIZE_TO_POINTER(index + 1));
        g_signal_connect(button, "clicked", G_CALLBACK(onClicked), this);
        // After the sentence and the buttons before it.
        gtk_box_pack_start(GTK_BOX(contentArea(bar_)), button, FALSE, FALSE, 0);
    }
    atk_object_set_name(gtk_widget_get_accessible(bar_), notice.text.c_str());
    // A notice that takes another's place comes into view again, so that a
    // screen reader reads it too.
    gtk_widget_hide(box_.get());
    gtk_widget_set_no_show_all(box_.get(), FALSE);
    gtk_widget_show_all(box_.get());
    gtk_widget_set_no_show_all(box_.get(), TRUE);
    // No empty line for a notice about no address.
    gtk_widget_set_visible(address_, !notice.address.empty());
}

void GtkNoticeBar::hide() { gtk_widget_hide(box_.get()); }

void GtkNoticeBar::focusFirstButton() {
    GtkWidget* first = close_;
    GList* children = gtk_container_get_children(GTK_CONTAINER(contentArea(bar_)));
    for (GList* child = children; child; child = child->next) {
        if (GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(child->data), ButtonIndexKey)) == 1)
            first = GTK_WIDGET(child->data);
    }
    g_list_free(children);
    if (gtk_widget_get_visible(box_.get()))
        gtk_widget_grab_focus(first);
}

void GtkNoticeBar::onClicked(GtkButton* button, gpointer data) {
    auto* self = static_cast<GtkNoticeBar*>(data);
    const std::size_t index = GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(button), ButtonIndexKey));
    if (index >= 1 && index <= self->notice_.buttons.size()) {
        self->reports_.chosen(self->notice_.id, self->notice_.buttons[index - 1].action);
        return;
    }
    self->reports_.chosen(self->notice_.id, std::nullopt);
}

void GtkNoticeBar::onFocusWidget(GtkWindow*, GtkWidget*, gpointer data) { static_cast<GtkNoticeBar*>(data)->reportFocus(); }

void GtkNoticeBar::reportFocus() {
    GtkWidget* focused = gtk_window_get_focus(window_.get());
    const platform::Presence focus = focused && gtk_widget_is_ancestor(focused, box_.get())
                                         ? platform::Presence::Inside
                                         : platform::Presence::Outside;
    if (focus == focus_)
        return;
    focus_ = focus;
    reports_.focus(notice_.id, focus);
}

gboolean GtkNoticeBar::onCrossing(GtkWidget*, GdkEventCrossing* event, gpointer data) {
    // Onto or off one of its own buttons: still over the bar.
    if (event->detail == GDK_NOTIFY_INFERIOR)
        return FALSE;
    auto* self = static_cast<GtkNoticeBar*>(data);
    self->reports_.pointer(self->notice_.id, event->type == GDK_ENTER_NOTIFY ? platform::Presence::Inside
                                                                             : platform::Presence::Outside);
    return FALSE;
}

}  // namespace lexora::gtk
