// Key presses in the web view, before the page sees them, reported to the
// core, which matches each to the menu once and routes it: the backend
// carries out what the answer says, keeps a copy of a press the core holds
// and asks the page's process whether it is alive.

#include "shell/gtk/gtk_shell_web_view.h"

#include "base/main_thread.h"
#include "shell/gtk/gtk_key_press.h"
#include "shell/gtk/gtk_shell_window.h"

namespace lexora::gtk {

gboolean GtkShellWebView::onKeyPress(GtkWidget*, GdkEventKey* event, gpointer data) {
    // Runs before the engine sends the key to the page, and again when the
    // engine gives it back unhandled.
    auto* self = static_cast<GtkShellWebView*>(data);
    const platform::KeyAnswer answer = self->input_.keyPressed(keyPressOf(*event), self->window_.mode());
    if (answer.route == platform::KeyRoute::ToEngineHeld)
        self->holdKey(event);
    return self->carryOut(answer) ? TRUE : FALSE;
}

bool GtkShellWebView::keyLeftUnhandled(GdkEventKey* event) {
    return carryOut(input_.keyLeftUnhandled(keyPressOf(*event), window_.mode()));
}

bool GtkShellWebView::carryOut(const platform::KeyAnswer& answer) {
    if (answer.route != platform::KeyRoute::Taken)
        return false;
    // Last: Quit and Close Window may end this object.
    if (answer.perform)
        window_.performMenuChoice(*answer.perform);
    return true;
}

void GtkShellWebView::holdKey(GdkEventKey* event) {
    releaseHeldKey();
    heldKey_.reset(gdk_event_copy(reinterpret_cast<GdkEvent*>(event)));
    // A script the process runs after it answers only once the key was
    // handled: if the answer comes and the key did not come back, the page
    // kept it.
    pageQuestion_ = GRef<GCancellable>::adopt(g_cancellable_new());
    webkit_web_view_evaluate_javascript(view_.get(), "0", -1, nullptr, nullptr, pageQuestion_.get(), onPageAnswered,
                                        this);
}

void GtkShellWebView::onPageAnswered(GObject* view, GAsyncResult* result, gpointer data) {
    GErrorHolder error;
    GUnique<JSCValue, g_object_unref> value(
        webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, error.out()));
    // Cancelled: the question is no longer asked and `data` may be gone.
    if (error.get() && g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED))
        return;
    static_cast<GtkShellWebView*>(data)->input_.heldKeyAnswered();
}

void GtkShellWebView::releaseHeldKey() {
    LEXORA_ASSERT_MAIN_THREAD();
    heldKey_.reset();
    if (pageQuestion_) {
        g_cancellable_cancel(pageQuestion_.get());
        pageQuestion_ = {};
    }
}

void GtkShellWebView::performHeldKey(const platform::MenuChoice& choice) {
    LEXORA_ASSERT_MAIN_THREAD();
    GUnique<GdkEvent, gdk_event_free> event(heldKey_.release());
    releaseHeldKey();
    if (choice.action == platform::MenuAction::OpenMenuBar) {
        // A menu pops up only for the toolkit's current event: the key goes
        // through the toolkit again, and the core answers onKeyPress with
        // the choice.
        if (event)
            gtk_main_do_event(event.get());
        return;
    }
    // Last: Quit and Close Window may end this object.
    window_.performMenuChoice(choice);
}

}  // namespace lexora::gtk
