#include "shell/gtk/gtk_frame_extents.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "shell/gtk/gobject_ref.h"

namespace lexora::gtk {
namespace {

// A window manager answers within a few milliseconds (2 to 5 with openbox),
// and the window's placement, on the way to the page, waits for it: it is
// asked every millisecond, for at most half a second.
constexpr int AnswerPolls = 500;
constexpr gulong AnswerPollMicroseconds = 1'000;

// _NET_FRAME_EXTENTS of the window once the window manager has set it:
// left, right, top, bottom in device pixels.
std::optional<platform::FrameInsets> readExtents(Display* display, Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status =
        XGetWindowProperty(display, window, property, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data);
    std::optional<platform::FrameInsets> extents;
    // Until the property is set, type stays None and this check fails, which the caller takes as a
    // reason to poll again.
    if (status == Success && type == XA_CARDINAL && format == 32 && count == 4) {
        // Xlib returns format 32 items as longs, which are 8 bytes on 64-bit Linux, so reading
        // them as 32-bit integers would give wrong values.
        const auto* values = reinterpret_cast<const long*>(data);
        // The order changes to top, left, bottom, right: values 1, 2, 30, 4 become top 30, left 1,
        // bottom 4, right 2.
        extents = platform::FrameInsets{double(values[2]), double(values[0]), double(values[3]), double(values[1])};
    }
    if (data)
        XFree(data);
    return extents;
}

}  // namespace

std::optional<platform::FrameInsets> windowManagerFrame() {
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display))
        return std::nullopt;
    GdkScreen* screen = gdk_display_get_default_screen(display);
    if (!gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern_static_string("_NET_REQUEST_FRAME_EXTENTS")))
        return std::nullopt;

    // A decorated window that is realised but never shown: the window
    // manager sets the extents it would give it.
    auto probe = GRef<GtkWidget>::retain(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_widget_realize(probe.get());
    GdkWindow* native = gtk_widget_get_window(probe.get());
    Display* xdisplay = GDK_DISPLAY_XDISPLAY(display);
    const Window window = GDK_WINDOW_XID(native);
    const Atom property = gdk_x11_get_xatom_by_name_for_display(display, "_NET_FRAME_EXTENTS");

    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = gdk_x11_get_xatom_by_name_for_display(display, "_NET_REQUEST_FRAME_EXTENTS");
    request.xclient.format = 32;
    XSendEvent(xdisplay, GDK_WINDOW_XID(gdk_screen_get_root_window(screen)), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(xdisplay);

    std::optional<platform::FrameInsets> extents;
    for (int poll = 0; poll < AnswerPolls && !extents; ++poll) {
        extents = readExtents(xdisplay, window, property);
        if (!extents)
            g_usleep(AnswerPollMicroseconds);
    }
    const double scale = gdk_window_get_scale_factor(native);
    // GTK keeps its own reference to a toplevel window, so dropping the holder alone would leave
    // the probe alive. The scale is read before this because the native window goes with it.
    gtk_widget_destroy(probe.get());
    if (!extents)
        return std::nullopt;
    // Device pixels become logical ones: a top of 60 at scale 2 gives 30.
    return platform::FrameInsets{extents->top / scale, extents->left / scale, extents->bottom / scale,
                                 extents->right / scale};
}

double menuBarHeight() {
    // A new widget's reference is floating; sinking it makes it one that the holder can own.
    auto bar = GRef<GtkWidget>::adopt(GTK_WIDGET(g_object_ref_sink(gtk_menu_bar_new())));
    gtk_menu_shell_append(GTK_MENU_SHELL(bar.get()), gtk_menu_item_new_with_label("File"));
    gtk_widget_show_all(bar.get());
    int height = 0;
    gtk_widget_get_preferred_height(bar.get(), nullptr, &height);
    gtk_widget_destroy(bar.get());
    return height;
}

}  // namespace lexora::gtk
