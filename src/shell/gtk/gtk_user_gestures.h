#pragma once
// The user's presses in a web view (mouse buttons and keys), reported to the
// core before the engine sees them, each with what the core's press script
// (run in a script world of the application's own) found it hit: the link
// of the main document, or none.

#include <cstdint>
#include <string>

#include <webkit2/webkit2.h>

#include "shell/gtk/gobject_ref.h"
#include "shell/platform/web_view_clients.h"

namespace lexora::gtk {

class GtkUserGestures {
public:
    // Watches the view's presses; connected before any other handler of
    // the view's, so that every press is seen.
    GtkUserGestures(WebKitWebView* view, platform::InputClient& input, std::string targetScript);
    ~GtkUserGestures();
    GtkUserGestures(const GtkUserGestures&) = delete;
    GtkUserGestures& operator=(const GtkUserGestures&) = delete;

private:
    static gboolean onButtonPress(GtkWidget* widget, GdkEventButton* event, gpointer data);
    static gboolean onKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer data);
    static void onFrameAnswered(GObject* source, GAsyncResult* result, gpointer data);
    void pressed(std::optional<std::pair<double, double>> point);

    WebKitWebView* view_;
    platform::InputClient& input_;
    std::string targetScript_;
    std::uint64_t nextId_ = 1;
    GRef<GCancellable> cancellable_;
};

}  // namespace lexora::gtk
