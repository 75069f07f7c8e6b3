#include "shell/gtk/gtk_shell_application.h"

#include <algorithm>

#include "shell/gtk/gtk_shell_window.h"
#include "shell/platform/backend.h"

namespace lexora::gtk {

namespace {

// A source with no check of its own: it is dispatched when another thread set
// its ready time, which is safe from any thread and wakes the main context.
gboolean dispatchWake(GSource* source, GSourceFunc callback, gpointer data) {
    g_source_set_ready_time(source, -1);
    return callback ? callback(data) : G_SOURCE_CONTINUE;
}

GSourceFuncs WakeSourceFuncs{nullptr, nullptr, dispatchWake, nullptr, nullptr, nullptr};

platform::LogicalRect toRect(const GdkRectangle& rectangle) {
    return {double(rectangle.x), double(rectangle.y), double(rectangle.width), double(rectangle.height)};
}

}  // namespace

Result<std::unique_ptr<GtkShellApplication>> GtkShellApplication::create(int argc, char** argv) {
    g_set_prgname(LEXORA_APPLICATION_ID);
    g_set_application_name(LEXORA_APPLICATION_NAME);
    // GTK reads no option of ours: the arguments belong to the core.
    (void)argc;
    (void)argv;
    // Before anything of the engine or GL is loaded: the engine reads its
    // switches when it starts.
    const GlRenderer renderer = glRendererOfThisMachine();
    prepareEngineEnvironment(renderer);
    if (!gtk_init_check(nullptr, nullptr))
        return makeError("cannot open the display");
    gtk_window_set_default_icon_name(LEXORA_APPLICATION_ID);
    // One instance per user: a second launch activates the first one, which
    // the core hears as a reopen.
    auto application = GRef<GtkApplication>::adopt(gtk_application_new(LEXORA_APPLICATION_ID, G_APPLICATION_DEFAULT_FLAGS));
    if (!application)
        return makeError("cannot create the application object");
    std::unique_ptr<GtkShellApplication> shell(new GtkShellApplication(std::move(application)));
    shell->glRenderer_ = renderer;
    return shell;
}

GtkShellApplication::GtkShellApplication(GRef<GtkApplication> application) : application_(std::move(application)) {
    wakeSource_.reset(g_source_new(&WakeSourceFuncs, sizeof(GSource)));
    g_source_set_callback(wakeSource_.get(), onWake, this, nullptr);
    g_source_set_priority(wakeSource_.get(), G_PRIORITY_DEFAULT);
    g_source_attach(wakeSource_.get(), nullptr);
    g_signal_connect(application_.get(), "activate", G_CALLBACK(onActivate), this);
}

void GtkShellApplication::destroySource(GSource* source) {
    g_source_destroy(source);
    g_source_unref(source);
}

GtkShellApplication::~GtkShellApplication() { g_signal_handlers_disconnect_by_data(application_.get(), this); }

void GtkShellApplication::run(platform::ApplicationDelegate& delegate) {
    delegate_ = &delegate;
    GApplication* application = G_APPLICATION(application_.get());
    GErrorHolder error;
    if (!g_application_register(application, nullptr, error.out())) {
        // Without a session bus there is no one to find a running instance:
        // this one runs on its own.
        g_application_set_flags(application, G_APPLICATION_NON_UNIQUE);
        GErrorHolder again;
        g_application_register(application, nullptr, again.out());
    }
    if (g_application_get_is_remote(application)) {
        // Another instance runs: it is brought forward, this one ends.
        g_application_activate(application);
        delegate_ = nullptr;
        return;
    }
    // The loop lives until stop() or a quit, not until the last window goes:
    // the core decides when the application ends.
    g_application_hold(application);
    g_application_run(application, 0, nullptr);
    delegate_ = nullptr;
}

void GtkShellApplication::onActivate(GApplication*, gpointer data) {
    auto* self = static_cast<GtkShellApplication*>(data);
    if (!self->delegate_)
        return;
    if (!self->launched_) {
        self->launched_ = true;
        self->delegate_->didFinishLaunching();
        return;
    }
    // A second launch.
    bool visible = std::any_of(self->windows_.begin(), self->windows_.end(),
                               [](GtkShellWindow* window) { return window->isVisible() && !window->isMiniaturized(); });
    if (self->delegate_->shouldHandleReopen(visible))
        self->presentAll();
}

gboolean GtkShellApplication::onWake(gpointer data) {
    auto* self = static_cast<GtkShellApplication*>(data);
    if (self->delegate_)
        self->delegate_->drainPosted();
    return G_SOURCE_CONTINUE;
}

void GtkShellApplication::wakeUp() { g_source_set_ready_time(wakeSource_.get(), 0); }

void GtkShellApplication::stop() { g_application_quit(G_APPLICATION(application_.get())); }

void GtkShellApplication::terminate() {
    if (delegate_)
        delegate_->willTerminate();
    stop();
}

Result<void> GtkShellApplication::setMainMenu(const platform::NativeMenu& menu, platform::MenuTarget& target) {
    menu_ = menu;
    menuTarget_ = &target;
    for (GtkShellWindow* window : windows_)
        window->installMenu(*menu_, target);
    return success();
}

// GTK has no Windows or Help menu role: the submenus are shown as they are.
void GtkShellApplication::setWindowsMenu(const std::string&) {}
void GtkShellApplication::setHelpMenu(const std::string&) {}

void GtkShellApplication::orderFrontStandardAboutPanel(const platform::AboutPanelOptions& options) {
    GtkWindow* parent = nullptr;
    for (GtkShellWindow* window : windows_) {
        if (gtk_window_is_active(window->native()))
            parent = window->native();
    }
    if (!parent && !windows_.empty())
        parent = windows_.front()->native();
    // Only what the core passed is shown; the options this dialog has no
    // place for (an icon as pixels, rich credits) are left out.
    GtkWidget* dialog = gtk_about_dialog_new();
    GtkAboutDialog* about = GTK_ABOUT_DIALOG(dialog);
    gtk_about_dialog_set_logo_icon_name(about, LEXORA_APPLICATION_ID);
    if (options.applicationName) {
        gtk_about_dialog_set_program_name(about, options.applicationName->c_str());
    }
    std::string version = options.applicationVersion.value_or("");
    if (options.version)
        version += (version.empty() ? "" : " (") + *options.version + (version.empty() ? "" : ")");
    if (!version.empty())
        gtk_about_dialog_set_version(about, version.c_str());
    if (options.copyright)
        gtk_about_dialog_set_copyright(about, options.copyright->c_str());
    if (options.credits)
        gtk_about_dialog_set_comments(about, options.credits->c_str());
    if (parent) {
        gtk_window_set_transient_for(GTK_WINDOW(dialog), parent);
        gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
    }
    g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_window_present(GTK_WINDOW(dialog));
}

std::string GtkShellApplication::localizedName() const {
    const char* name = g_get_application_name();
    return name ? name : "";
}

std::vector<platform::Monitor> GtkShellApplication::monitors() const {
    std::vector<platform::Monitor> result;
    GdkDisplay* display = gdk_display_get_default();
    if (!display)
        return result;
    GdkMonitor* primary = gdk_display_get_primary_monitor(display);
    int count = gdk_display_get_n_monitors(display);
    // X servers without a primary output (a virtual one, for instance) name
    // none: the first monitor then holds the menu bar's role.
    if (!primary && count > 0)
        primary = gdk_display_get_monitor(display, 0);
    for (int index = 0; index < count; ++index) {
        GdkMonitor* monitor = gdk_display_get_monitor(display, index);
        GdkRectangle geometry;
        GdkRectangle workarea;
        gdk_monitor_get_geometry(monitor, &geometry);
        gdk_monitor_get_workarea(monitor, &workarea);
        platform::Monitor entry{toRect(geometry), toRect(workarea), double(gdk_monitor_get_scale_factor(monitor)),
                                monitor == primary};
        if (entry.primary)
            result.insert(result.begin(), entry);
        else
            result.push_back(entry);
    }
    return result;
}

// GTK windows have no automatic tabbing.
void GtkShellApplication::setAllowsAutomaticWindowTabbing(bool) {}

Result<std::unique_ptr<platform::Window>> GtkShellApplication::createWindow(const platform::WindowAttributes& attributes,
                                                                            platform::WindowDelegate& delegate) {
    auto window = GtkShellWindow::create(*this, attributes, delegate);
    if (!window)
        return window.takeError();
    return std::unique_ptr<platform::Window>(std::move(window).value());
}

void GtkShellApplication::activate() { presentAll(); }

void GtkShellApplication::windowCreated(GtkShellWindow& window) { windows_.push_back(&window); }

void GtkShellApplication::windowGone(GtkShellWindow& window) {
    windows_.erase(std::remove(windows_.begin(), windows_.end(), &window), windows_.end());
}

void GtkShellApplication::hideAll() {
    for (GtkShellWindow* window : windows_)
        gtk_window_iconify(window->native());
}

void GtkShellApplication::presentAll() {
    for (GtkShellWindow* window : windows_)
        gtk_window_present(window->native());
}

}  // namespace lexora::gtk

namespace lexora::platform {

Result<std::unique_ptr<Application>> createApplication(int argc, char** argv) {
    auto application = gtk::GtkShellApplication::create(argc, argv);
    if (!application)
        return application.takeError();
    return std::unique_ptr<Application>(std::move(application).value());
}

}  // namespace lexora::platform
