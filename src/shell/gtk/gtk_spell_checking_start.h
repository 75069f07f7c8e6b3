#pragma once
// When a web view's context loads its spell-checking dictionaries: the first
// time one of its pages needs them, not while the application starts.
//
// Loading the dictionaries takes tens of milliseconds on the main thread. The
// context gets them on the first of: the focus of an editable field in the
// page (a text field, a text area, editable content), or the page's load
// having come. The focus is seen by the core's editable-focus script, run in
// a script world of its own, which the page's scripts cannot see; it posts
// once per document.
// Everything typed after the focus is checked.

#include <memory>
#include <string>

#include <webkit2/webkit2.h>

#include "base/result.h"
#include "shell/gtk/gobject_ref.h"

namespace lexora::gtk {

class GtkWebContexts;

class GtkSpellCheckingStart {
public:
    // Watches the view until its context has the dictionaries; null when the
    // context has them already (or has no spell checking).
    static Result<std::unique_ptr<GtkSpellCheckingStart>> watch(WebKitWebView* view, WebKitUserContentManager* content,
                                                                 const std::string& focusScript,
                                                                 GtkWebContexts& contexts);
    ~GtkSpellCheckingStart();
    GtkSpellCheckingStart(const GtkSpellCheckingStart&) = delete;
    GtkSpellCheckingStart& operator=(const GtkSpellCheckingStart&) = delete;

private:
    GtkSpellCheckingStart(WebKitWebView* view, WebKitUserContentManager* content, GtkWebContexts& contexts);
    static void onEditableFocused(WebKitUserContentManager*, WebKitJavascriptResult*, gpointer self);
    static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
    // Gives the context its dictionaries and stops watching.
    void start();
    static gboolean onStopWatching(gpointer self);
    void stopWatching();

    WebKitWebView* view_;
    GRef<WebKitUserContentManager> content_;
    GtkWebContexts& contexts_;
    GUnique<WebKitUserScript, webkit_user_script_unref> script_;
    bool watching_ = false;
    guint stopSource_ = 0;
};

}  // namespace lexora::gtk
