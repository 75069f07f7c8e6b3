#include "shell/gtk/gtk_user_gestures.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

namespace lexora::gtk {
namespace {

// The script world the press script runs in: the page's own scripts cannot
// reach it, nor change the DOM functions it calls.
constexpr const char* kGestureWorld = "lexora-gestures";

struct Asked {
    GtkUserGestures* self;
    std::uint64_t id;
};

bool isModifierKey(guint keyval) {
    switch (keyval) {
    case GDK_KEY_Shift_L:
    case GDK_KEY_Shift_R:
    case GDK_KEY_Control_L:
    case GDK_KEY_Control_R:
    case GDK_KEY_Alt_L:
    case GDK_KEY_Alt_R:
    case GDK_KEY_Meta_L:
    case GDK_KEY_Meta_R:
    case GDK_KEY_Super_L:
    case GDK_KEY_Super_R:
    case GDK_KEY_ISO_Level3_Shift:
    case GDK_KEY_Caps_Lock:
    case GDK_KEY_Num_Lock:
        return true;
    default:
        return false;
    }
}

}  // namespace

GtkUserGestures::GtkUserGestures(WebKitWebView* view, platform::InputClient& input, std::string targetScript)
    : view_(view),
      input_(input),
      targetScript_(std::move(targetScript)),
      cancellable_(GRef<GCancellable>::adopt(g_cancellable_new())) {
    g_signal_connect(view, "button-press-event", G_CALLBACK(onButtonPress), this);
    g_signal_connect(view, "key-press-event", G_CALLBACK(onKeyPress), this);
}

GtkUserGestures::~GtkUserGestures() {
    // Answers still on their way find nobody.
    g_cancellable_cancel(cancellable_.get());
    g_signal_handlers_disconnect_by_data(view_, this);
}

gboolean GtkUserGestures::onButtonPress(GtkWidget*, GdkEventButton* event, gpointer data) {
    // GTK repeats a press as a double or triple press: it is the same press.
    if (event->type == GDK_BUTTON_PRESS)
        static_cast<GtkUserGestures*>(data)->pressed(std::make_pair(event->x, event->y));
    return FALSE;
}

gboolean GtkUserGestures::onKeyPress(GtkWidget*, GdkEventKey* event, gpointer data) {
    if (!isModifierKey(event->keyval))
        static_cast<GtkUserGestures*>(data)->pressed(std::nullopt);
    return FALSE;
}

void GtkUserGestures::pressed(std::optional<std::pair<double, double>> point) {
    const std::uint64_t id = nextId_++;
    input_.userGesture({id});
    if (targetScript_.empty()) {
        input_.pressTargetFound(id, std::nullopt);
        return;
    }
    // The view's coordinates are the page's CSS pixels times the page zoom.
    char arguments[96] = "(null, null)";
    if (point) {
        const double zoom = webkit_web_view_get_zoom_level(view_);
        std::snprintf(arguments, sizeof arguments, "(%.3f, %.3f)", point->first / zoom, point->second / zoom);
    }
    const std::string script = "(" + targetScript_ + ")" + arguments;
    // Sent to the page's process before the press itself, so the answer
    // usually comes before any navigation the press starts.
    webkit_web_view_evaluate_javascript(view_, script.c_str(), gssize(script.size()), kGestureWorld, nullptr,
                                        cancellable_.get(), onFrameAnswered, new Asked{this, id});
}

void GtkUserGestures::onFrameAnswered(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Asked> asked(static_cast<Asked*>(data));
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
    if (error != nullptr) {
        const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        g_error_free(error);
        // Cancelled: the watcher is gone. Any other failure (a page that is
        // going, a document without a body): the press hit no link, so that
        // what cannot be checked launches nothing.
        if (!cancelled)
            asked->self->input_.pressTargetFound(asked->id, std::nullopt);
        return;
    }
    std::optional<std::string> link;
    if (jsc_value_is_string(value)) {
        GOwned<char> text(jsc_value_to_string(value));
        link = text.get();
    }
    g_object_unref(value);
    asked->self->input_.pressTargetFound(asked->id, link);
}

}  // namespace lexora::gtk
