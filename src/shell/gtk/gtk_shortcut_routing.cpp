// Shortcut routing: a key press of one of the menu's shortcuts, before the
// page sees it. The core's route says whether it acts at once, goes to the
// page first, or acts unless the page answers in time.

#include "shell/gtk/gtk_shell_web_view.h"

#include "shell/gtk/gtk_shell_window.h"
#include "shell/platform/native_menu.h"

namespace lexora::gtk {

namespace {

// The same key press, as the engine gives it back.
bool sameKeyPress(const GdkEvent* first, const GdkEventKey* second) {
    if (first == nullptr)
        return false;
    const GdkEventKey& key = first->key;
    return key.type == second->type && key.time == second->time && key.keyval == second->keyval &&
           key.hardware_keycode == second->hardware_keycode && key.state == second->state;
}

}  // namespace

gboolean GtkShellWebView::onKeyPress(GtkWidget*, GdkEventKey* event, gpointer data) {
    // Runs before the engine sends the key to the page. Only the window's
    // own keys (menu shortcuts, the full-screen exit key, the keys that open
    // the menu bar) are looked at; every other key goes to the page as before.
    auto* self = static_cast<GtkShellWebView*>(data);
    const std::optional<platform::MenuAction> action = self->window_.shortcutAction(*event);
    if (!action)
        return FALSE;
    if (sameKeyPress(self->pendingShortcut_.get(), event)) {
        // The page gave the key back unhandled: it goes on to the menu.
        self->forgetPendingShortcut();
        return FALSE;
    }
    if (sameKeyPress(self->redispatchedShortcut_.get(), event)) {
        // Sent again by runPendingShortcutWithoutPage, so that it is the
        // toolkit's current event while it acts (a menu opened for it needs one).
        self->redispatchedShortcut_.reset();
        self->window_.activateShortcut(event);
        return TRUE;
    }
    if (sameKeyPress(self->shortcutRunWithoutPage_.get(), event)) {
        // Given back after it ran without the page: it does not run twice.
        self->shortcutRunWithoutPage_.reset();
        return TRUE;
    }
    const platform::ShortcutRoute route = self->input_.routeShortcut(*action, self->window_.mode());
    if (route.actNow) {
        self->window_.activateShortcut(event);
        return TRUE;
    }
    if (!route.actUnlessAnsweredWithin)
        return FALSE;
    // The page sees the key first. A script the process runs after it
    // answers only once the key was handled: if the answer comes and the key
    // did not come back, the page kept it.
    self->forgetPendingShortcut();
    self->pendingShortcut_.reset(gdk_event_copy(reinterpret_cast<GdkEvent*>(event)));
    self->shortcutTimeout_ = g_timeout_add(guint(route.actUnlessAnsweredWithin->count()), onShortcutUnanswered, self);
    self->pageQuestion_ = GRef<GCancellable>::adopt(g_cancellable_new());
    webkit_web_view_evaluate_javascript(self->view_.get(), "0", -1, nullptr, nullptr, self->pageQuestion_.get(),
                                        onPageAnswered, self);
    return FALSE;
}

void GtkShellWebView::onPageAnswered(GObject* view, GAsyncResult* result, gpointer data) {
    GErrorHolder error;
    GUnique<JSCValue, g_object_unref> value(
        webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, error.out()));
    // Cancelled: the question is no longer asked and `data` may be gone.
    if (error.get() && g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED))
        return;
    static_cast<GtkShellWebView*>(data)->forgetPendingShortcut();
}

gboolean GtkShellWebView::onShortcutUnanswered(gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    // This source ends with this call.
    self->shortcutTimeout_ = 0;
    self->runPendingShortcutWithoutPage();
    return G_SOURCE_REMOVE;
}

void GtkShellWebView::runPendingShortcutWithoutPage() {
    GUnique<GdkEvent, gdk_event_free> event(pendingShortcut_.release());
    forgetPendingShortcut();
    if (!event)
        return;
    shortcutRunWithoutPage_.reset(gdk_event_copy(event.get()));
    input_.pageDidNotAnswer();
    if (window_.shortcutAction(event->key) == platform::MenuAction::OpenMenuBar) {
        // A menu pops up only for the toolkit's current event: the key goes
        // through the toolkit again, and onKeyPress opens the menu bar.
        redispatchedShortcut_.reset(gdk_event_copy(event.get()));
        gtk_main_do_event(event.get());
        redispatchedShortcut_.reset();
        return;
    }
    // Last: Quit and Close Window may end this object.
    window_.activateShortcut(&event->key);
}

void GtkShellWebView::forgetPendingShortcut() {
    pendingShortcut_.reset();
    if (shortcutTimeout_ != 0) {
        g_source_remove(shortcutTimeout_);
        shortcutTimeout_ = 0;
    }
    if (pageQuestion_) {
        g_cancellable_cancel(pageQuestion_.get());
        pageQuestion_ = {};
    }
}

}  // namespace lexora::gtk
