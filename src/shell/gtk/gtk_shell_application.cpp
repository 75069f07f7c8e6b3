#include "shell/gtk/gtk_shell_application.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <gdk/gdkx.h>

#include "base/main_thread.h"
#include "base/product_identity.h"
#include "shell/gtk/gtk_app_icon.h"
#include "shell/gtk/gtk_frame_extents.h"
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

// The application action a second launch activates in the running instance.
constexpr const char* PresentAction = "present";

// The time of this launch, for the window manager's focus rules: the one in
// the startup notification id a launcher passed (which the toolkit took at
// its start), else the X server's time now; 0 (the current time) off X.
guint32 launchTimestamp() {
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display))
        return GDK_CURRENT_TIME;
    if (const char* startup = gdk_x11_display_get_startup_notification_id(display)) {
        if (const char* time = std::strstr(startup, "_TIME"))
            return guint32(std::strtoul(time + 5, nullptr, 10));
    }
    auto probe = GRef<GtkWidget>::retain(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_widget_realize(probe.get());
    const guint32 now = gdk_x11_get_server_time(gtk_widget_get_window(probe.get()));
    gtk_widget_destroy(probe.get());
    return now;
}

// A screen reader names the application by its accessible root, which the
// toolkit names by the program name: the application id here, which the
// window's class and the desktop entry need. The root answers with the
// product name instead (the toolkit's class asks the program name each
// time, so its name is set on the class).
void nameAccessibleApplication() {
    if (AtkObject* root = atk_get_root())
        ATK_OBJECT_GET_CLASS(root)->get_name = [](AtkObject*) -> const gchar* { return product::name; };
}

}  // namespace

Result<std::unique_ptr<GtkShellApplication>> GtkShellApplication::create(int argc, char** argv) {
    g_set_prgname(product::identifier);
    g_set_application_name(product::name);
    // GTK reads no option of ours: the arguments belong to the core.
    (void)argc;
    (void)argv;
    // Before anything of the toolkit, the engine or GL is loaded: the toolkit
    // and the engine read their switches when they start. No thread of ours
    // or of the toolkit runs yet (the settings thread has ended); the one
    // other thread is the engine allocator's scavenger, which its library
    // starts as it loads. The DMA-BUF switch is set here as well.
    const GlRenderer renderer = glRendererOfThisMachine();
    const ToolkitGl toolkitGl = prepareEngineEnvironment(renderer);
    const bool displayOpened = gtk_init_check(nullptr, nullptr);
    // Still no thread of ours or of the toolkit: its start starts none, and
    // the font worker below is the first.
    toolkitStarted(toolkitGl);
    if (!displayOpened)
        return makeError("cannot open the display");
    // The window's class (WM_CLASS) is the application id too, as the
    // desktop entry's StartupWMClass says, so that the desktop matches the
    // window to its launcher entry. Set after the toolkit's start, which
    // makes its own class from the program name.
    gdk_set_program_class(product::identifier);
    nameAccessibleApplication();
    // The icon set is compiled in: windows and the About dialog find the
    // application's icon by its name also when the package is not installed.
    addApplicationIcons(gtk_icon_theme_get_default());
    gtk_window_set_default_icon_name(product::identifier);
    // The interface font loads on a worker while the application registers.
    std::unique_ptr<FontWarmUp> fontWarmUp = FontWarmUp::start();
    // One instance per data store (claimInstance, before the loop runs): a
    // second launch asks the first one to bring its windows forward (the
    // present action), which the core hears as a relaunch.
    auto application = GRef<GtkApplication>::adopt(gtk_application_new(product::identifier, G_APPLICATION_DEFAULT_FLAGS));
    if (!application)
        return makeError("cannot create the application object");
    std::unique_ptr<GtkShellApplication> shell(new GtkShellApplication(std::move(application)));
    shell->glRenderer_ = renderer;
    shell->fontWarmUp_ = std::move(fontWarmUp);
    return shell;
}

GtkShellApplication::GtkShellApplication(GRef<GtkApplication> application) : application_(std::move(application)) {
    LEXORA_ASSERT_MAIN_THREAD();
    wakeSource_.reset(g_source_new(&WakeSourceFuncs, sizeof(GSource)));
    g_source_set_callback(wakeSource_.get(), onWake, this, nullptr);
    g_source_set_priority(wakeSource_.get(), G_PRIORITY_DEFAULT);
    g_source_attach(wakeSource_.get(), nullptr);
    g_signal_connect(application_.get(), "activate", G_CALLBACK(onActivate), this);
    g_signal_connect(application_.get(), "handle-local-options", G_CALLBACK(onLocalOptions), this);
    // What a second launch asks of this instance over the session bus: to
    // bring its windows forward, with the launch's timestamp, so that the
    // window manager lets the window take the focus.
    auto present = GRef<GSimpleAction>::adopt(g_simple_action_new(PresentAction, G_VARIANT_TYPE_UINT32));
    g_signal_connect(present.get(), "activate", G_CALLBACK(onPresentAction), this);
    g_action_map_add_action(G_ACTION_MAP(application_.get()), G_ACTION(present.get()));
}

void GtkShellApplication::destroySource(GSource* source) {
    g_source_destroy(source);
    g_source_unref(source);
}

GtkShellApplication::~GtkShellApplication() { g_signal_handlers_disconnect_by_data(application_.get(), this); }

void GtkShellApplication::run(platform::ApplicationDelegate& delegate) {
    LEXORA_ASSERT_MAIN_THREAD();
    delegate_ = &delegate;
    // g_application_run also unregisters from the session bus at the end,
    // in the first instance and in a second one.
    g_application_run(G_APPLICATION(application_.get()), 0, nullptr);
    delegate_ = nullptr;
}

gint GtkShellApplication::onLocalOptions(GApplication* application, GVariantDict*, gpointer) {
    GErrorHolder error;
    if (!g_application_register(application, nullptr, error.out())) {
        // Without a session bus there is no one to find a running instance:
        // this one runs on its own.
        g_application_set_flags(application, G_APPLICATION_NON_UNIQUE);
        GErrorHolder again;
        g_application_register(application, nullptr, again.out());
    }
    if (!g_application_get_is_remote(application)) {
        // The first instance goes on to run. Its loop lives until stop() or
        // a quit, not until the last window goes: the core decides when the
        // application ends.
        g_application_hold(application);
        return -1;
    }
    // Another instance runs: it is brought forward, and this one ends with
    // status 0 once the request is sent.
    g_action_group_activate_action(G_ACTION_GROUP(application), PresentAction, g_variant_new_uint32(launchTimestamp()));
    return 0;
}

void GtkShellApplication::onPresentAction(GSimpleAction*, GVariant* timestamp, gpointer data) {
    static_cast<GtkShellApplication*>(data)->relaunched(g_variant_get_uint32(timestamp));
}

void GtkShellApplication::relaunched(guint32 timestamp) {
    if (!delegate_ || !launched_)
        return;
    bool visible = std::any_of(windows_.begin(), windows_.end(),
                               [](GtkShellWindow* window) { return window->isVisible() && !window->isMiniaturized(); });
    if (delegate_->relaunched(visible) != platform::Relaunch::BringWindowsForward)
        return;
    for (GtkShellWindow* window : windows_) {
        gtk_window_deiconify(window->native());
        gtk_window_present_with_time(window->native(), timestamp);
    }
}

void GtkShellApplication::onActivate(GApplication*, gpointer data) {
    auto* self = static_cast<GtkShellApplication*>(data);
    if (!self->delegate_)
        return;
    if (!self->launched_) {
        self->launched_ = true;
        // Before the first window lays out its menu bar.
        self->fontWarmUp_->adopt();
        self->delegate_->didFinishLaunching();
        return;
    }
    // Activated again over the session bus by another program than a second
    // launch of ours (which asks for the present action instead).
    self->relaunched(GDK_CURRENT_TIME);
}

gboolean GtkShellApplication::onWake(gpointer data) {
    auto* self = static_cast<GtkShellApplication*>(data);
    if (self->delegate_)
        self->delegate_->drainPosted();
    return G_SOURCE_CONTINUE;
}

void GtkShellApplication::wakeUp() { g_source_set_ready_time(wakeSource_.get(), 0); }

void GtkShellApplication::stop() {
    LEXORA_ASSERT_MAIN_THREAD();
    g_application_quit(G_APPLICATION(application_.get()));
}

void GtkShellApplication::terminate() {
    if (delegate_)
        delegate_->willTerminate();
    stop();
}

Result<void> GtkShellApplication::setMainMenu(const platform::NativeMenu& menu, platform::MenuTarget& target) {
    LEXORA_ASSERT_MAIN_THREAD();
    menu_ = menu;
    menuTarget_ = &target;
    for (GtkShellWindow* window : windows_)
        window->installMenu(*menu_, target);
    return success();
}

// GTK has no Windows or Help menu role: the submenus are shown as they are.
void GtkShellApplication::setWindowsMenu(const std::string&) {
    LEXORA_ASSERT_MAIN_THREAD();
}
void GtkShellApplication::setHelpMenu(const std::string&) {
    LEXORA_ASSERT_MAIN_THREAD();
}

void GtkShellApplication::orderFrontStandardAboutPanel(const platform::AboutPanelOptions& options) {
    LEXORA_ASSERT_MAIN_THREAD();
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
    gtk_about_dialog_set_logo_icon_name(about, product::identifier);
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
    LEXORA_ASSERT_MAIN_THREAD();
    const char* name = g_get_application_name();
    return name ? name : "";
}

platform::Desktop GtkShellApplication::desktop() const {
    LEXORA_ASSERT_MAIN_THREAD();
    return platform::Desktop::Linux;
}

std::vector<std::string> GtkShellApplication::preferredLanguages() const {
    LEXORA_ASSERT_MAIN_THREAD();
    std::vector<std::string> languages;
    for (const gchar* const* name = g_get_language_names(); name && *name; ++name)
        languages.emplace_back(*name);
    return languages;
}

std::vector<platform::Monitor> GtkShellApplication::monitors() const {
    LEXORA_ASSERT_MAIN_THREAD();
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

platform::FrameInsets GtkShellApplication::windowFrameInsets(const platform::WindowAttributes& attributes) const {
    LEXORA_ASSERT_MAIN_THREAD();
    platform::FrameInsets insets;
    if (attributes.titled) {
        if (auto frame = windowManagerFrame())
            insets = *frame;
    }
    // The menu bar sits in the window, above the content.
    if (menu_)
        insets.top += menuBarHeight();
    return insets;
}

// GTK windows have no automatic tabbing.
void GtkShellApplication::setAllowsAutomaticWindowTabbing(bool) {
    LEXORA_ASSERT_MAIN_THREAD();
}

Result<std::unique_ptr<platform::Window>> GtkShellApplication::createWindow(const platform::WindowAttributes& attributes,
                                                                            platform::WindowDelegate& delegate) {
    LEXORA_ASSERT_MAIN_THREAD();
    return std::unique_ptr<platform::Window>(LEXORA_TRY(GtkShellWindow::create(*this, attributes, delegate)));
}

void GtkShellApplication::activate() {
    LEXORA_ASSERT_MAIN_THREAD();
    presentAll();
}

platform::InstanceClaim GtkShellApplication::claimInstance(std::chrono::milliseconds answerWithin) {
    LEXORA_ASSERT_MAIN_THREAD();
    switch (InstanceLock::take(GtkWebContexts::defaultStoreDirectory(), instanceLock_)) {
    case InstanceLock::Outcome::Taken:
        return platform::InstanceClaim::Claimed;
    case InstanceLock::Outcome::Unavailable:
        // No lock here (a file system without locks): the session bus alone
        // finds a running instance, as the registration does.
        return platform::InstanceClaim::Claimed;
    case InstanceLock::Outcome::HeldElsewhere:
        break;
    }
    GdkDisplay* display = gdk_display_get_default();
    const char* startupId =
        display && GDK_IS_X11_DISPLAY(display) ? gdk_x11_display_get_startup_notification_id(display) : nullptr;
    return askRunningInstance(launchTimestamp(), startupId, answerWithin);
}

void GtkShellApplication::runAlert(const platform::AlertText& alert) {
    LEXORA_ASSERT_MAIN_THREAD();
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING, GTK_BUTTONS_OK, "%s",
                                               alert.message.c_str());
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", alert.detail.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), product::name);
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
}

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
    return std::unique_ptr<Application>(LEXORA_TRY(gtk::GtkShellApplication::create(argc, argv)));
}

}  // namespace lexora::platform
