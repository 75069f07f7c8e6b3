#include "shell/gtk/gtk_find_bar.h"

#include "base/main_thread.h"

namespace lexora::gtk {

namespace {

guint32 findFlags(const platform::FindOptions& options, platform::FindDirection direction) {
    guint32 flags = 0;
    if (options.caseInsensitive)
        flags |= WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE;
    if (options.wrapAround)
        flags |= WEBKIT_FIND_OPTIONS_WRAP_AROUND;
    if (direction == platform::FindDirection::Backward)
        flags |= WEBKIT_FIND_OPTIONS_BACKWARDS;
    return flags;
}

}  // namespace

GtkFindBar::GtkFindBar(WebKitWebView* view, GtkWidget* container, platform::UiClient& ui)
    : view_(view), container_(container), ui_(ui) {}

GtkFindBar::~GtkFindBar() {
    g_signal_handlers_disconnect_by_data(webkit_web_view_get_find_controller(view_), this);
    if (findEntry_)
        g_signal_handlers_disconnect_by_data(findEntry_.get(), this);
    if (findBar_)
        g_signal_handlers_disconnect_by_data(findBar_, this);
}

void GtkFindBar::build() {
    if (findBar_)
        return;
    findEntry_ = GRef<GtkWidget>::retain(gtk_search_entry_new());
    gtk_entry_set_width_chars(GTK_ENTRY(findEntry_.get()), 30);
    gtk_entry_set_placeholder_text(GTK_ENTRY(findEntry_.get()), "Find in page");
    findCount_ = gtk_label_new("");
    gtk_widget_set_name(findCount_, "find-match-count");
    // Icon buttons: their names are what a screen reader reads.
    auto iconButton = [](const char* icon, const char* name) {
        GtkWidget* button = gtk_button_new_from_icon_name(icon, GTK_ICON_SIZE_BUTTON);
        gtk_widget_set_tooltip_text(button, name);
        atk_object_set_name(gtk_widget_get_accessible(button), name);
        return button;
    };
    GtkWidget* previous = iconButton("go-up-symbolic", "Previous match");
    GtkWidget* next = iconButton("go-down-symbolic", "Next match");
    // The bar's own close button, so that it has a name too.
    GtkWidget* close = iconButton("window-close-symbolic", "Close find bar");
    gtk_button_set_relief(GTK_BUTTON(close), GTK_RELIEF_NONE);
    atk_object_set_name(gtk_widget_get_accessible(findEntry_.get()), "Find in page");
    g_signal_connect(previous, "clicked", G_CALLBACK(onFindPreviousMatch), this);
    g_signal_connect(next, "clicked", G_CALLBACK(onFindNextMatch), this);
    g_signal_connect(close, "clicked", G_CALLBACK(onFindStop), this);

    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    gtk_box_pack_start(GTK_BOX(row), findEntry_.get(), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(row), previous, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(row), next, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(row), findCount_, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(row), close, FALSE, FALSE, 0);
    findBar_ = gtk_search_bar_new();
    gtk_container_add(GTK_CONTAINER(findBar_), row);
    gtk_search_bar_connect_entry(GTK_SEARCH_BAR(findBar_), GTK_ENTRY(findEntry_.get()));
    gtk_widget_show_all(findBar_);

    // Above the page.
    gtk_box_pack_start(GTK_BOX(container_), findBar_, FALSE, FALSE, 0);
    gtk_box_reorder_child(GTK_BOX(container_), findBar_, 0);

    // The text's state is told at once; the search waits for the entry's
    // pause after typing ("search-changed").
    g_signal_connect_swapped(findEntry_.get(), "changed", G_CALLBACK(+[](GtkFindBar* self) { self->report(); }),
                             this);
    g_signal_connect(findEntry_.get(), "search-changed", G_CALLBACK(onFindChanged), this);
    g_signal_connect(findEntry_.get(), "key-press-event", G_CALLBACK(onFindKey), this);
    g_signal_connect(findEntry_.get(), "next-match", G_CALLBACK(onFindNextMatch), this);
    g_signal_connect(findEntry_.get(), "previous-match", G_CALLBACK(onFindPreviousMatch), this);
    g_signal_connect(findEntry_.get(), "stop-search", G_CALLBACK(onFindStop), this);
    g_signal_connect(findBar_, "notify::search-mode-enabled",
                     G_CALLBACK(+[](GObject* bar, GParamSpec*, gpointer data) {
                         auto* self = static_cast<GtkFindBar*>(data);
                         if (!gtk_search_bar_get_search_mode(GTK_SEARCH_BAR(bar)))
                             self->close();
                         self->report();
                     }),
                     this);
    WebKitFindController* finder = webkit_web_view_get_find_controller(view_);
    g_signal_connect(finder, "found-text", G_CALLBACK(onFoundText), this);
    g_signal_connect(finder, "failed-to-find-text", G_CALLBACK(onFailedToFind), this);
}

void GtkFindBar::show(const platform::FindOptions& options) {
    LEXORA_ASSERT_MAIN_THREAD();
    build();
    findOptions_ = options;
    gtk_search_bar_set_search_mode(GTK_SEARCH_BAR(findBar_), TRUE);
    gtk_widget_grab_focus(findEntry_.get());
    gtk_editable_select_region(GTK_EDITABLE(findEntry_.get()), 0, -1);
    if (gtk_entry_get_text_length(GTK_ENTRY(findEntry_.get())) > 0)
        search();
}

void GtkFindBar::findAgain(platform::FindDirection direction, const platform::FindOptions& options) {
    LEXORA_ASSERT_MAIN_THREAD();
    build();
    const gchar* text = gtk_entry_get_text(GTK_ENTRY(findEntry_.get()));
    findOptions_ = options;
    WebKitFindController* finder = webkit_web_view_get_find_controller(view_);
    const gchar* current = webkit_find_controller_get_search_text(finder);
    // The engine steps only through its current search: a new text (or
    // direction) starts one.
    if (current && g_strcmp0(current, text) == 0 &&
        ((webkit_find_controller_get_options(finder) & WEBKIT_FIND_OPTIONS_BACKWARDS) != 0) ==
            (direction == platform::FindDirection::Backward)) {
        findStep_ = direction;
        if (direction == platform::FindDirection::Forward)
            webkit_find_controller_search_next(finder);
        else
            webkit_find_controller_search_previous(finder);
        return;
    }
    // The same text the other way is a step too, from the match selected.
    if (current && g_strcmp0(current, text) == 0)
        findStep_ = direction;
    webkit_find_controller_search(finder, text, findFlags(options, direction), options.maxMatchCount);
}

void GtkFindBar::search() {
    WebKitFindController* finder = webkit_web_view_get_find_controller(view_);
    const gchar* text = gtk_entry_get_text(GTK_ENTRY(findEntry_.get()));
    findStep_.reset();
    if (!text || !*text) {
        webkit_find_controller_search_finish(finder);
        gtk_label_set_text(GTK_LABEL(findCount_), "");
        return;
    }
    webkit_find_controller_search(finder, text, findFlags(findOptions_, platform::FindDirection::Forward),
                                  findOptions_.maxMatchCount);
}

void GtkFindBar::close() {
    webkit_find_controller_search_finish(webkit_web_view_get_find_controller(view_));
    gtk_label_set_text(GTK_LABEL(findCount_), "");
    gtk_widget_grab_focus(GTK_WIDGET(view_));
}

void GtkFindBar::report() {
    const gchar* text = gtk_entry_get_text(GTK_ENTRY(findEntry_.get()));
    ui_.findBarDidChange({bool(gtk_search_bar_get_search_mode(GTK_SEARCH_BAR(findBar_))), text && *text});
}

void GtkFindBar::onFindChanged(GtkSearchEntry*, gpointer data) { static_cast<GtkFindBar*>(data)->search(); }

gboolean GtkFindBar::onFindKey(GtkWidget*, GdkEventKey* event, gpointer data) {
    auto* self = static_cast<GtkFindBar*>(data);
    if (event->keyval != GDK_KEY_Return && event->keyval != GDK_KEY_KP_Enter && event->keyval != GDK_KEY_ISO_Enter)
        return FALSE;
    self->ui_.performPageCommand((event->state & GDK_SHIFT_MASK) ? platform::PageCommand::FindPrevious
                                                                 : platform::PageCommand::FindNext);
    return TRUE;
}

void GtkFindBar::onFindNextMatch(GtkSearchEntry*, gpointer data) {
    static_cast<GtkFindBar*>(data)->ui_.performPageCommand(platform::PageCommand::FindNext);
}

void GtkFindBar::onFindPreviousMatch(GtkSearchEntry*, gpointer data) {
    static_cast<GtkFindBar*>(data)->ui_.performPageCommand(platform::PageCommand::FindPrevious);
}

void GtkFindBar::onFindStop(GtkSearchEntry*, gpointer data) {
    auto* self = static_cast<GtkFindBar*>(data);
    gtk_search_bar_set_search_mode(GTK_SEARCH_BAR(self->findBar_), FALSE);
}

void GtkFindBar::onFoundText(WebKitFindController*, guint matches, gpointer data) {
    auto* self = static_cast<GtkFindBar*>(data);
    // After a step the engine counts only the match it stepped to.
    const auto step = self->findStep_;
    self->findStep_.reset();
    const std::string text =
        step ? self->ui_.findMatchStepText(*step) : self->ui_.findMatchCountText(matches);
    gtk_label_set_text(GTK_LABEL(self->findCount_), text.c_str());
}

void GtkFindBar::onFailedToFind(WebKitFindController*, gpointer data) {
    auto* self = static_cast<GtkFindBar*>(data);
    self->findStep_.reset();
    gtk_label_set_text(GTK_LABEL(self->findCount_), self->ui_.findMatchCountText(0).c_str());
}

}  // namespace lexora::gtk
