#include "shell/gtk/gtk_spell_checking_start.h"

#include "base/wire_names.h"
#include "shell/gtk/gtk_web_contexts.h"

namespace lexora::gtk {

namespace {

// A script world of the application's own: the page's scripts see neither
// the script nor its message handler.
constexpr const char* World = "lexora-spell-checking";
constexpr const char* Handler = wire::EditableFocusHandler;

}  // namespace

GtkSpellCheckingStart::GtkSpellCheckingStart(WebKitWebView* view, WebKitUserContentManager* content,
                                             GtkWebContexts& contexts)
    : view_(view), content_(GRef<WebKitUserContentManager>::retain(content)), contexts_(contexts) {}

Result<std::unique_ptr<GtkSpellCheckingStart>> GtkSpellCheckingStart::watch(WebKitWebView* view,
                                                                            WebKitUserContentManager* content,
                                                                            const std::string& focusScript,
                                                                            GtkWebContexts& contexts) {
    if (!contexts.spellCheckingPending(webkit_web_view_get_context(view)))
        return std::unique_ptr<GtkSpellCheckingStart>();
    std::unique_ptr<GtkSpellCheckingStart> self(new GtkSpellCheckingStart(view, content, contexts));
    std::string signal = std::string("script-message-received::") + Handler;
    g_signal_connect(content, signal.c_str(), G_CALLBACK(onEditableFocused), self.get());
    if (!webkit_user_content_manager_register_script_message_handler_in_world(content, Handler, World))
        return makeError(std::string("Failed to register the script message handler ") + Handler);
    self->script_.reset(webkit_user_script_new_for_world(focusScript.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                         WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, World, nullptr,
                                                         nullptr));
    webkit_user_content_manager_add_script(content, self->script_.get());
    g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), self.get());
    self->watching_ = true;
    return self;
}

GtkSpellCheckingStart::~GtkSpellCheckingStart() {
    if (stopSource_)
        g_source_remove(stopSource_);
    stopWatching();
}

void GtkSpellCheckingStart::onEditableFocused(WebKitUserContentManager*, WebKitJavascriptResult*, gpointer data) {
    static_cast<GtkSpellCheckingStart*>(data)->start();
}

void GtkSpellCheckingStart::onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    // "Finished" follows the main frame's load event (and ends a failed load too).
    if (event == WEBKIT_LOAD_FINISHED)
        static_cast<GtkSpellCheckingStart*>(data)->start();
}

void GtkSpellCheckingStart::start() {
    contexts_.startSpellChecking(webkit_web_view_get_context(view_));
    // The message handler is not taken away while the engine is still
    // delivering its message: the watch ends once this signal is over.
    if (!stopSource_)
        stopSource_ = g_idle_add(onStopWatching, this);
}

gboolean GtkSpellCheckingStart::onStopWatching(gpointer data) {
    auto* self = static_cast<GtkSpellCheckingStart*>(data);
    self->stopSource_ = 0;
    self->stopWatching();
    return G_SOURCE_REMOVE;
}

void GtkSpellCheckingStart::stopWatching() {
    if (!watching_)
        return;
    watching_ = false;
    g_signal_handlers_disconnect_by_data(view_, this);
    g_signal_handlers_disconnect_by_data(content_.get(), this);
    webkit_user_content_manager_remove_script(content_.get(), script_.get());
    webkit_user_content_manager_unregister_script_message_handler_in_world(content_.get(), Handler, World);
}

}  // namespace lexora::gtk
