// Back and forward through the page's history, and the menu's page items
// (Back and Forward following the engine's back-forward list) as the core
// enables them.

#include "base/main_thread.h"
#include "shell/gtk/gtk_shell_web_view.h"
#include "shell/gtk/gtk_shell_window.h"

namespace lexora::gtk {

void GtkShellWebView::onBackForwardChanged(WebKitBackForwardList*, WebKitBackForwardListItem*, gpointer,
                                           gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    self->navigation_.backForwardListChanged(webkit_web_view_can_go_back(self->view_.get()),
                                             webkit_web_view_can_go_forward(self->view_.get()));
}

void GtkShellWebView::goBack() {
    LEXORA_ASSERT_MAIN_THREAD();
    webkit_web_view_go_back(view_.get());
}

void GtkShellWebView::goForward() {
    LEXORA_ASSERT_MAIN_THREAD();
    webkit_web_view_go_forward(view_.get());
}

void GtkShellWebView::setMenuActionEnabled(platform::MenuAction action, bool enabled) {
    LEXORA_ASSERT_MAIN_THREAD();
    window_.setMenuActionEnabled(action, enabled);
}

}  // namespace lexora::gtk
