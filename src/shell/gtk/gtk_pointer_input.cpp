// The other mouse buttons and Ctrl+wheel: the engine keeps the left and
// right buttons; back, forward and middle are offered to the input client, with
// the platform's click count, and Ctrl+wheel zooms the page.

#include "shell/gtk/gtk_shell_web_view.h"

#include <cmath>

namespace lexora::gtk {

namespace {

std::uint64_t modifiersOf(guint state) {
    // As a browser on this platform reports them to the page: Ctrl is the
    // control key, Alt the option key, Super the command (meta) key.
    std::uint64_t flags = 0;
    if (state & GDK_SHIFT_MASK)
        flags |= platform::ModifierShift;
    if (state & GDK_CONTROL_MASK)
        flags |= platform::ModifierControl;
    if (state & GDK_MOD1_MASK)
        flags |= platform::ModifierOption;
    if (state & (GDK_SUPER_MASK | GDK_META_MASK))
        flags |= platform::ModifierCommand;
    return flags;
}

// GTK button numbers to the platform's: 1 left, 3 right, 2 middle, 8 back,
// 9 forward become 0, 1, 2, 3 and 4.
int platformButton(guint button) {
    switch (button) {
    case 1:
        return 0;
    case 3:
        return 1;
    case 2:
        return 2;
    case 8:
        return 3;
    case 9:
        return 4;
    default:
        return -1;
    }
}

}  // namespace

void GtkShellWebView::countClick(int button, std::uint32_t time, double x, double y) {
    int doubleClickTime = 400;
    int doubleClickDistance = 5;
    if (GtkSettings* settings = gtk_widget_get_settings(GTK_WIDGET(view_.get())))
        g_object_get(settings, "gtk-double-click-time", &doubleClickTime, "gtk-double-click-distance",
                     &doubleClickDistance, nullptr);
    const bool repeated = button == lastPressButton_ && clickCount_ > 0 &&
                          time - lastPressTime_ <= static_cast<std::uint32_t>(doubleClickTime) &&
                          std::abs(x - lastPressX_) <= doubleClickDistance &&
                          std::abs(y - lastPressY_) <= doubleClickDistance;
    clickCount_ = repeated ? clickCount_ + 1 : 1;
    lastPressButton_ = button;
    lastPressTime_ = time;
    lastPressX_ = x;
    lastPressY_ = y;
}

gboolean GtkShellWebView::onButton(GtkWidget*, GdkEventButton* event, gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    int number = platformButton(event->button);
    // Left and right buttons are the engine's; only the other buttons are
    // offered to the input client.
    if (number < 2)
        return FALSE;
    std::uint64_t bit = 1ull << number;
    bool down = event->type != GDK_BUTTON_RELEASE;
    if (event->type == GDK_2BUTTON_PRESS || event->type == GDK_3BUTTON_PRESS) {
        // GTK repeats a press it already sent as a double or triple press;
        // the input client has heard the press itself.
        return number >= 3;
    }
    if (down) {
        self->pressedOtherButtons_ |= bit;
        self->countClick(number, event->time, event->x, event->y);
    } else {
        self->pressedOtherButtons_ &= ~bit;
    }
    std::uint64_t pressed = self->pressedOtherButtons_;
    if (event->state & GDK_BUTTON1_MASK)
        pressed |= 1ull << 0;
    if (event->state & GDK_BUTTON3_MASK)
        pressed |= 1ull << 1;
    platform::MouseButtonEvent mouse{down, number, event->x, event->y, self->clickCount_, modifiersOf(event->state),
                                     pressed};
    return self->input_.otherMouse(mouse) ? TRUE : FALSE;
}

gboolean GtkShellWebView::onScroll(GtkWidget*, GdkEventScroll* event, gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    constexpr guint modifiers = GDK_CONTROL_MASK | GDK_SHIFT_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK;
    if ((event->state & modifiers) != GDK_CONTROL_MASK)
        return FALSE;
    int steps = 0;
    switch (event->direction) {
    case GDK_SCROLL_UP:
        steps = 1;
        break;
    case GDK_SCROLL_DOWN:
        steps = -1;
        break;
    case GDK_SCROLL_SMOOTH:
        self->zoomScroll_ -= event->delta_y;
        if (self->zoomScroll_ >= 1 || self->zoomScroll_ <= -1) {
            steps = self->zoomScroll_ > 0 ? 1 : -1;
            self->zoomScroll_ = 0;
        }
        break;
    default:
        return FALSE;
    }
    if (steps != 0)
        self->ui_.performPageCommand(steps > 0 ? platform::PageCommand::ZoomIn : platform::PageCommand::ZoomOut);
    // Ctrl+wheel zooms; the page does not scroll.
    return TRUE;
}

}  // namespace lexora::gtk
