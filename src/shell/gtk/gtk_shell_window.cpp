#include "shell/gtk/gtk_shell_window.h"

#include <cmath>

#include "base/main_thread.h"
#include "base/programming_error.h"
#include "shell/gtk/gtk_shell_application.h"
#include "shell/gtk/gtk_shell_web_view.h"

namespace lexora::gtk {

namespace {

// Rounds to the nearest integer, halves away from zero: 799.6 gives 800 and 2.5 gives 3.
int whole(double value) { return int(std::lround(value)); }

// The window's icon from 32x32 RGBA pixels.
void applyIcon(GtkWindow* window, const std::uint8_t* rgba) {
    // No icon was configured: the window keeps the default one.
    if (!rgba)
        return;
    // This pixbuf only borrows the bytes, as no destroy function is passed. Rows are 32 * 4 = 128
    // bytes apart, so the caller must supply 128 * 32 = 4096 readable bytes.
    auto pixbuf = GRef<GdkPixbuf>::adopt(
        gdk_pixbuf_new_from_data(rgba, GDK_COLORSPACE_RGB, TRUE, 8, 32, 32, 32 * 4, nullptr, nullptr));
    // The pixels belong to the caller: the window keeps a copy.
    auto copy = GRef<GdkPixbuf>::adopt(gdk_pixbuf_copy(pixbuf.get()));
    gtk_window_set_icon(window, copy.get());
}

}  // namespace

Result<std::unique_ptr<GtkShellWindow>> GtkShellWindow::create(GtkShellApplication& application,
                                                               const platform::WindowAttributes& attributes,
                                                               platform::WindowDelegate& delegate) {
    std::unique_ptr<GtkShellWindow> window(new GtkShellWindow(application, delegate));
    if (!window->window_)
        return makeError("failed to create window");
    window->apply(attributes);
    // Comes after apply, so the application is told of a window that already has its content area,
    // menu and signal handlers.
    application.windowCreated(*window);
    return window;
}

// GTK itself owns the first reference to a top-level window, so window_ retains one of its own;
// the accelerator group's first reference belongs to the caller and is adopted. Because of
// window_'s reference the widget's memory outlives gtk_widget_destroy, and later calls on it still
// reach a live object.
GtkShellWindow::GtkShellWindow(GtkShellApplication& application, platform::WindowDelegate& delegate)
    : application_(application),
      delegate_(delegate),
      window_(GRef<GtkWidget>::retain(gtk_window_new(GTK_WINDOW_TOPLEVEL))),
      accelerators_(GRef<GtkAccelGroup>::adopt(gtk_accel_group_new())) {
    LEXORA_ASSERT_MAIN_THREAD();
}

GtkShellWindow::~GtkShellWindow() {
    application_.windowGone(*this);
    // Before the destroy below: with the handlers gone, onDestroy does not run on an object being
    // torn down, and the delegate gets no windowWillClose for a window its owner deletes.
    disconnect();
    if (webView_)
        g_object_remove_weak_pointer(G_OBJECT(webView_), reinterpret_cast<gpointer*>(&webView_));
    if (!destroyed_)
        gtk_widget_destroy(window_.get());
}

// Removes each handler that carries this object as its data, so that no signal reaches it after
// its end. It runs twice when the window is closed first and the object deleted later; the second
// time content_ is already null and is skipped. The settings object outlives the window, so its
// handlers would otherwise keep a dangling pointer.
void GtkShellWindow::disconnect() {
    if (GtkSettings* settings = gtk_settings_get_default())
        g_signal_handlers_disconnect_by_data(settings, this);
    if (window_)
        g_signal_handlers_disconnect_by_data(window_.get(), this);
    // The content area goes with the native window: it is not touched after.
    if (content_)
        g_signal_handlers_disconnect_by_data(content_, this);
    content_ = nullptr;
}

void GtkShellWindow::apply(const platform::WindowAttributes& attributes) {
    GtkWindow* window = native();
    gtk_window_set_title(window, attributes.title.c_str());
    gtk_window_add_accel_group(window, accelerators_.get());
    box_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_container_add(GTK_CONTAINER(window), box_);
    // The content area is what the core calls the content: the menu bar sits
    // above it, as a title bar does.
    content_ = gtk_event_box_new();
    // Packed from the end while the menu bar is packed from the start, so a menu installed at any
    // later time still lands above the content. The content takes all the spare height.
    gtk_box_pack_end(GTK_BOX(box_), content_, TRUE, TRUE, 0);
    if (application_.mainMenu())
        installMenu(*application_.mainMenu(), *application_.menuTarget());

    // Limits on the content: its size request is the minimum the toolkit
    // (and the window manager, through the hints GTK derives from it) keeps.
    if (attributes.minContentSize)
        gtk_widget_set_size_request(content_, whole(attributes.minContentSize->width),
                                    whole(attributes.minContentSize->height));
    // GTK sizes the whole window, the core only the content, so the menu bar's natural height is
    // added to heights and taken off the vertical position. With a bar of 25, content of 800x600
    // at y 100 becomes a window of 800x625 at y 75. The menu must be installed before this is
    // measured.
    int menuHeight = 0;
    if (menuBar_)
        gtk_widget_get_preferred_height(menuBar_->widget(), nullptr, &menuHeight);
    if (attributes.maxContentSize) {
        GdkGeometry geometry{};
        geometry.max_width = whole(attributes.maxContentSize->width);
        geometry.max_height = whole(attributes.maxContentSize->height) + menuHeight;
        gtk_window_set_geometry_hints(window, nullptr, &geometry, GDK_HINT_MAX_SIZE);
    }
    gtk_window_set_default_size(window, whole(attributes.contentSize.width),
                                whole(attributes.contentSize.height) + menuHeight);
    if (attributes.position) {
        // Static gravity places the window's own area, not the frame the
        // window manager adds; the menu bar goes above the content, whose
        // position this is.
        gtk_window_set_gravity(window, GDK_GRAVITY_STATIC);
        gtk_window_move(window, whole(attributes.position->x), whole(attributes.position->y) - menuHeight);
    } else {
        gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    }
    gtk_window_set_resizable(window, attributes.resizable);
    gtk_window_set_decorated(window, attributes.titled);
    gtk_window_set_deletable(window, attributes.closable);
    gtk_window_set_accept_focus(window, attributes.focusable);
    gtk_window_set_focus_on_map(window, attributes.focus);
    gtk_window_set_keep_above(window, attributes.level == platform::WindowLevel::AlwaysOnTop);
    gtk_window_set_keep_below(window, attributes.level == platform::WindowLevel::AlwaysOnBottom);
    applyIcon(window, attributes.iconRgba);
    // The settings object is shared by the windows of the process, so this preference reaches
    // beyond this one. It is set before this window's theme handlers are connected and before
    // theme_ is read, so it is no change to report here.
    if (attributes.theme)
        g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme",
                     attributes.theme == platform::Theme::Dark, nullptr);
    if (attributes.backgroundColor) {
        // Channels go from 0 to 255 into GTK's range of 0 to 1: 51 becomes 0.2.
        GdkRGBA color{attributes.backgroundColor->red / 255.0, attributes.backgroundColor->green / 255.0,
                      attributes.backgroundColor->blue / 255.0, attributes.backgroundColor->alpha / 255.0};
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gtk_widget_override_background_color(GTK_WIDGET(window), GTK_STATE_FLAG_NORMAL, &color);
        G_GNUC_END_IGNORE_DEPRECATIONS
    }

    g_signal_connect(window, "delete-event", G_CALLBACK(onDeleteEvent), this);
    g_signal_connect(window, "destroy", G_CALLBACK(onDestroy), this);
    g_signal_connect(window, "configure-event", G_CALLBACK(onConfigure), this);
    g_signal_connect(window, "notify::is-active", G_CALLBACK(onActiveChanged), this);
    g_signal_connect(window, "notify::scale-factor", G_CALLBACK(onScaleChanged), this);
    g_signal_connect(window, "window-state-event", G_CALLBACK(onWindowState), this);
    g_signal_connect(window, "key-press-event", G_CALLBACK(onKeyPress), this);
    g_signal_connect(content_, "size-allocate", G_CALLBACK(onContentAllocated), this);
    // The appearance follows the desktop's theme settings.
    theme_ = currentTheme();
    g_signal_connect(gtk_settings_get_default(), "notify::gtk-theme-name", G_CALLBACK(onThemeChanged), this);
    g_signal_connect(gtk_settings_get_default(), "notify::gtk-application-prefer-dark-theme",
                     G_CALLBACK(onThemeChanged), this);
    // The starting value onScaleChanged compares with, as theme_ is for onThemeChanged.
    scale_ = gtk_widget_get_scale_factor(GTK_WIDGET(window));

    // These requests may precede showing the window: GTK keeps them and passes them on when it is
    // mapped.
    if (attributes.maximized)
        gtk_window_maximize(window);
    if (attributes.visibleOnAllWorkspaces)
        gtk_window_stick(window);
    if (attributes.fullscreen) {
        gtk_window_fullscreen(window);
        fullscreen_ = true;
    }
    if (attributes.visible) {
        gtk_widget_show_all(GTK_WIDGET(window));
        if (attributes.focus)
            gtk_window_present(window);
    }
}

void GtkShellWindow::installMenu(const platform::NativeMenu& menu, platform::MenuTarget& target) {
    if (menuBar_)
        gtk_widget_destroy(menuBar_->widget());
    menuBar_ = std::make_unique<GtkShellMenuBar>(menu, target, *this, accelerators_.get());
    gtk_box_pack_start(GTK_BOX(box_), menuBar_->widget(), FALSE, FALSE, 0);
    gtk_widget_set_visible(menuBar_->widget(), !fullscreen_);
}

Result<std::unique_ptr<platform::WebView>> GtkShellWindow::createWebView(
    const platform::WebViewConfiguration& configuration, const platform::WebViewClients& clients) {
    LEXORA_ASSERT_MAIN_THREAD();
    LEXORA_ASSERT(webView_ == nullptr, "the window already holds a web view");
    auto webView = LEXORA_TRY(GtkShellWebView::create(*this, configuration, clients));
    webView_ = webView->widget();
    g_object_add_weak_pointer(G_OBJECT(webView_), reinterpret_cast<gpointer*>(&webView_));
    gtk_container_add(GTK_CONTAINER(content_), webView->container());
    gtk_widget_show(webView->container());
    gtk_widget_show(webView_);
    gtk_widget_grab_focus(webView_);
    webView->loadConfiguredUrl(configuration);
    return std::unique_ptr<platform::WebView>(std::move(webView));
}

// Destroying the widget emits "destroy", which leads through onDestroy to windowWillClose. A
// second call returns at once, and no member is read after the destroy.
void GtkShellWindow::close() {
    LEXORA_ASSERT_MAIN_THREAD();
    if (destroyed_)
        return;
    // The delegate's windowWillClose runs inside; it may release this object.
    gtk_widget_destroy(window_.get());
}

void GtkShellWindow::closeChosen() {
    // The core decides and closes the window itself; it may release this
    // object inside.
    delegate_.closeChosen();
}

void GtkShellWindow::toggleZoom() {
    if (gtk_window_is_maximized(native()))
        gtk_window_unmaximize(native());
    else
        gtk_window_maximize(native());
}

// Only asks the window manager; fullscreen_ is not changed here but in onWindowState, once the new
// state is reported.
void GtkShellWindow::toggleFullScreen() {
    if (fullscreen_)
        gtk_window_unfullscreen(native());
    else
        gtk_window_fullscreen(native());
}

void GtkShellWindow::performMenuChoice(const platform::MenuChoice& choice) {
    switch (choice.action) {
    case platform::MenuAction::OpenMenuBar:
        if (menuBar_)
            menuBar_->openForKeyboard(choice.submenuId);
        return;
    case platform::MenuAction::ToggleFullScreen:
        toggleFullScreen();
        return;
    default:
        break;
    }
    if (menuBar_)
        menuBar_->perform(choice.action, choice.itemId);
}

void GtkShellWindow::performPageCommand(platform::PageCommand command) {
    if (GtkShellWebView* view = GtkShellWebView::forWidget(webView_))
        view->performPageCommand(command);
}

void GtkShellWindow::setMenuActionEnabled(platform::MenuAction action, bool enabled) {
    if (menuBar_)
        menuBar_->setActionEnabled(action, enabled);
}

// Tells whether the widget is shown, not whether the user can see it: a minimised or covered
// window still counts as visible.
bool GtkShellWindow::isVisible() const {
    LEXORA_ASSERT_MAIN_THREAD();
    return !destroyed_ && gtk_widget_get_visible(window_.get());
}
bool GtkShellWindow::isMiniaturized() const {
    LEXORA_ASSERT_MAIN_THREAD();
    return iconified_;
}
double GtkShellWindow::scaleFactor() const {
    LEXORA_ASSERT_MAIN_THREAD();
    return double(gtk_widget_get_scale_factor(window_.get()));
}

// The content's size in physical pixels, without the menu bar: 800x600 at scale 2 gives 1600x1200.
// A destroyed window gives an empty size.
platform::PhysicalSize GtkShellWindow::innerSize() const {
    LEXORA_ASSERT_MAIN_THREAD();
    if (destroyed_ || !content_)
        return {};
    int scale = gtk_widget_get_scale_factor(window_.get());
    GtkAllocation allocation;
    gtk_widget_get_allocation(content_, &allocation);
    if (!gtk_widget_get_realized(content_)) {
        // Not yet laid out: the size it will get.
        int width = 0;
        int height = 0;
        gtk_window_get_default_size(native(), &width, &height);
        int menuHeight = 0;
        if (menuBar_)
            gtk_widget_get_preferred_height(menuBar_->widget(), nullptr, &menuHeight);
        // The default size includes the menu height that apply added, so it comes off again: 625 -
        // 25 = 600. The clamp keeps a menu taller than the window from turning into a huge
        // unsigned number.
        return {std::uint32_t(width * scale), std::uint32_t(std::max(0, height - menuHeight) * scale)};
    }
    return {std::uint32_t(allocation.width * scale), std::uint32_t(allocation.height * scale)};
}

platform::PhysicalPosition GtkShellWindow::outerPosition() const {
    LEXORA_ASSERT_MAIN_THREAD();
    if (destroyed_)
        return {};
    int x = 0;
    int y = 0;
    gtk_window_get_position(native(), &x, &y);
    int scale = gtk_widget_get_scale_factor(window_.get());
    return {x * scale, y * scale};
}

std::string GtkShellWindow::title() const {
    LEXORA_ASSERT_MAIN_THREAD();
    const char* text = destroyed_ ? nullptr : gtk_window_get_title(native());
    return text ? text : "";
}

gboolean GtkShellWindow::onDeleteEvent(GtkWidget*, GdkEvent*, gpointer data) {
    // The close button and the window manager's close: the window stays
    // unless the delegate says otherwise (it never does; it closes the window
    // itself when nothing prevents it). The object may be gone afterwards.
    bool allow = static_cast<GtkShellWindow*>(data)->delegate_.windowShouldClose();
    // GTK destroys the window when this handler returns FALSE, hence the inversion. Only the local
    // is read here, not the object.
    return allow ? FALSE : TRUE;
}

void GtkShellWindow::onDestroy(GtkWidget*, gpointer data) {
    auto* self = static_cast<GtkShellWindow*>(data);
    // Set before the delegate is called: queries it makes now get empty answers, and if it deletes
    // this object the destructor does not destroy the widget again.
    self->destroyed_ = true;
    self->disconnect();
    // Last: the delegate may release this object.
    self->delegate_.windowWillClose();
}

// The event also comes for resizes, so the position is compared before a move is reported.
// Returning FALSE lets GTK go on to its own handling of the event.
gboolean GtkShellWindow::onConfigure(GtkWidget*, GdkEventConfigure*, gpointer data) {
    auto* self = static_cast<GtkShellWindow*>(data);
    platform::PhysicalPosition position = self->outerPosition();
    if (position != self->lastPosition_) {
        self->lastPosition_ = position;
        self->delegate_.windowDidMove(position);
    }
    return FALSE;
}

// Allocation repeats on many layouts with the same result, and those are dropped. Hiding or
// showing the menu bar changes the content's height and so is reported as a resize.
void GtkShellWindow::onContentAllocated(GtkWidget*, GdkRectangle* allocation, gpointer data) {
    auto* self = static_cast<GtkShellWindow*>(data);
    int scale = gtk_widget_get_scale_factor(self->window_.get());
    platform::PhysicalSize size{std::uint32_t(allocation->width * scale), std::uint32_t(allocation->height * scale)};
    if (size != self->lastSize_) {
        self->lastSize_ = size;
        self->delegate_.windowDidResize(size);
    }
}

void GtkShellWindow::onActiveChanged(GObject*, GParamSpec*, gpointer data) {
    auto* self = static_cast<GtkShellWindow*>(data);
    bool active = gtk_window_is_active(self->native());
    if (active != self->active_) {
        self->active_ = active;
        self->delegate_.windowDidChangeFocus(active);
    }
}

void GtkShellWindow::onScaleChanged(GObject*, GParamSpec*, gpointer data) {
    auto* self = static_cast<GtkShellWindow*>(data);
    int scale = gtk_widget_get_scale_factor(self->window_.get());
    if (scale != self->scale_) {
        self->scale_ = scale;
        // The size goes along because it changes in physical pixels even where the logical one
        // stays: 800x600 going from scale 1 to 2 is now 1600x1200. lastSize_ is left alone, so the
        // next allocation still reports the resize.
        self->delegate_.windowDidChangeScaleFactor(double(scale), self->innerSize());
    }
}

gboolean GtkShellWindow::onWindowState(GtkWidget*, GdkEventWindowState* event, gpointer data) {
    auto* self = static_cast<GtkShellWindow*>(data);
    self->iconified_ = event->new_window_state & GDK_WINDOW_STATE_ICONIFIED;
    bool fullscreen = event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN;
    if (fullscreen != self->fullscreen_) {
        self->fullscreen_ = fullscreen;
        // The page has the whole screen: the menu bar hides (its shortcuts still work).
        if (self->menuBar_)
            gtk_widget_set_visible(self->menuBar_->widget(), !fullscreen);
        if (GtkShellWebView* view = GtkShellWebView::forWidget(self->webView_))
            view->windowModeChanged(self->mode());
    }
    return FALSE;
}

// Dark if either the preference is set or the theme's name ends in "-dark": "Adwaita-dark" is dark
// without the preference, "Adwaita" only with it.
platform::Theme GtkShellWindow::currentTheme() {
    gboolean preferDark = FALSE;
    GOwned<gchar> name;
    g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &preferDark, "gtk-theme-name",
                 name.out(), nullptr);
    bool darkName = name.get() && g_str_has_suffix(name.get(), "-dark");
    return preferDark || darkName ? platform::Theme::Dark : platform::Theme::Light;
}

void GtkShellWindow::onThemeChanged(GObject*, GParamSpec*, gpointer data) {
    auto* self = static_cast<GtkShellWindow*>(data);
    platform::Theme theme = currentTheme();
    // Two settings lead here and either may change without changing the outcome: going from
    // "Adwaita-dark" to "Adwaita" with the dark preference on stays Dark and is not reported.
    if (theme != self->theme_) {
        self->theme_ = theme;
        self->delegate_.windowDidChangeTheme(theme);
    }
}

gboolean GtkShellWindow::onKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer data) {
    // The page sees a key first; what it and the engine leave unhandled comes
    // back here and goes on to the core as a key nobody took, so that the
    // page can use Ctrl shortcuts of its own and the menu still works.
    GtkWindow* window = GTK_WINDOW(widget);
    if (gtk_window_propagate_key_event(window, event))
        return TRUE;
    // Last when it acts: Quit and Close Window may end this object.
    if (GtkShellWebView* view = GtkShellWebView::forWidget(static_cast<GtkShellWindow*>(data)->webView_)) {
        if (view->keyLeftUnhandled(event))
            return TRUE;
    }
    // The menu's keys (its mnemonics too) are the core's; the key bindings
    // are the toolkit's.
    gtk_bindings_activate_event(G_OBJECT(window), event);
    return TRUE;
}

}  // namespace lexora::gtk
