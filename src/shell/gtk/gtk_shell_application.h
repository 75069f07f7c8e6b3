#pragma once
// The Linux application: a GtkApplication whose main loop is the platform
// loop, a GSource that other threads make ready to wake it, the menu tree the
// core installed (each window shows it as its menu bar), the About dialog and
// the web contexts shared by the web views.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "shell/gtk/gobject_ref.h"
#include "shell/gtk/gl_renderer_choice.h"
#include "shell/gtk/gtk_font_warm_up.h"
#include "shell/gtk/gtk_instance_claim.h"
#include "shell/gtk/gtk_web_contexts.h"
#include "shell/platform/application.h"

namespace lexora::gtk {

class GtkShellWindow;

class GtkShellApplication final : public platform::Application {
public:
    // Opens the display and makes the application object; fails without a display.
    static Result<std::unique_ptr<GtkShellApplication>> create(int argc, char** argv);
    ~GtkShellApplication() override;

    void run(platform::ApplicationDelegate& delegate) override;
    void wakeUp() override;
    void stop() override;

    Result<void> setMainMenu(const platform::NativeMenu& menu, platform::MenuTarget& target) override;
    void setWindowsMenu(const std::string& submenuId) override;
    void setHelpMenu(const std::string& submenuId) override;
    void orderFrontStandardAboutPanel(const platform::AboutPanelOptions& options) override;
    std::string localizedName() const override;
    platform::Desktop desktop() const override;
    std::vector<std::string> preferredLanguages() const override;
    std::vector<platform::Monitor> monitors() const override;
    platform::FrameInsets windowFrameInsets(const platform::WindowAttributes& attributes) const override;
    void setAllowsAutomaticWindowTabbing(bool allow) override;
    Result<std::unique_ptr<platform::Window>> createWindow(const platform::WindowAttributes& attributes,
                                                           platform::WindowDelegate& delegate) override;
    void activate() override;
    platform::InstanceClaim claimInstance(std::chrono::milliseconds answerWithin) override;
    void runAlert(const platform::AlertText& alert) override;

    // The window layer's side: windows register while they live.
    void windowCreated(GtkShellWindow& window);
    void windowGone(GtkShellWindow& window);
    // The installed menu tree and its target; null before setMainMenu.
    const platform::NativeMenu* mainMenu() const { return menu_ ? &*menu_ : nullptr; }
    platform::MenuTarget* menuTarget() const { return menuTarget_; }
    // The Quit item: the delegate hears willTerminate, then run() returns. No
    // window is closed first.
    void terminate();
    // Hide: Linux has no application-wide hide; every window is minimised.
    void hideAll();
    // Bring All to Front and the reopen answer: every window is presented.
    void presentAll();
    GtkWebContexts& webContexts() { return contexts_; }
    // The rendering path chosen at start-up for every web view.
    GlRenderer glRenderer() const { return glRenderer_; }

private:
    explicit GtkShellApplication(GRef<GtkApplication> application);
    static void onActivate(GApplication* application, gpointer self);
    static gint onLocalOptions(GApplication* application, GVariantDict* options, gpointer self);
    static void onPresentAction(GSimpleAction* action, GVariant* timestamp, gpointer self);
    // A second launch reached this instance: the core decides, the windows
    // follow with the launch's X timestamp (0: the current time).
    void relaunched(guint32 timestamp);
    static gboolean onWake(gpointer self);

    GRef<GtkApplication> application_;
    // Attached at creation; destroyed (detached) and released with the application.
    static void destroySource(GSource* source);
    GUnique<GSource, destroySource> wakeSource_;
    platform::ApplicationDelegate* delegate_ = nullptr;
    bool launched_ = false;
    std::vector<GtkShellWindow*> windows_;
    std::optional<platform::NativeMenu> menu_;
    platform::MenuTarget* menuTarget_ = nullptr;
    GtkWebContexts contexts_;
    GlRenderer glRenderer_ = GlRenderer::EngineDefault;
    std::unique_ptr<FontWarmUp> fontWarmUp_;
    // This instance's hold on the website data store, from claimInstance on.
    InstanceLock instanceLock_;
};

}  // namespace lexora::gtk
