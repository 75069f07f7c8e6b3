#pragma once
// A native window: a GtkWindow holding the menu bar above one content area
// that the web view fills. Close requests go to the delegate, which always
// refuses them and closes the window itself through close().

#include <memory>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include "shell/gtk/gobject_ref.h"
#include "shell/gtk/gtk_shell_menu_bar.h"
#include "shell/platform/window.h"

namespace lexora::gtk {

class GtkShellApplication;
class GtkShellWebView;

class GtkShellWindow final : public platform::Window {
public:
    static Result<std::unique_ptr<GtkShellWindow>> create(GtkShellApplication& application,
                                                          const platform::WindowAttributes& attributes,
                                                          platform::WindowDelegate& delegate);
    ~GtkShellWindow() override;

    Result<std::unique_ptr<platform::WebView>> createWebView(const platform::WebViewConfiguration& configuration,
                                                             const platform::WebViewClients& clients) override;
    void close() override;
    bool isVisible() const override;
    bool isMiniaturized() const override;
    double scaleFactor() const override;
    platform::PhysicalSize innerSize() const override;
    platform::PhysicalPosition outerPosition() const override;
    std::string title() const override;

    GtkWindow* native() const { return GTK_WINDOW(window_.get()); }
    GtkShellApplication& application() const { return application_; }
    // Shows the menu tree as this window's menu bar, replacing an earlier one.
    void installMenu(const platform::NativeMenu& menu, platform::MenuTarget& target);
    // The window-level menu actions. Close Window hands the choice to the
    // core, which closes the window itself.
    void closeChosen();
    void toggleZoom();
    void toggleFullScreen();
    // Carries out what the core matched a key press to, as the choice of
    // the item: the full-screen exit key leaves full screen, OpenMenuBar
    // opens its menu for the keyboard. Quit and Close Window may end this
    // object.
    void performMenuChoice(const platform::MenuChoice& choice);
    platform::WindowMode mode() const {
        return fullscreen_ ? platform::WindowMode::FullScreen : platform::WindowMode::Windowed;
    }
    // A page command for this window's web view, which asks its UI client.
    void performPageCommand(platform::PageCommand command);
    // The menu bar's items of that action become sensitive or not.
    void setMenuActionEnabled(platform::MenuAction action, bool enabled);
    // The web view the editing actions go to; null before createWebView.
    GtkWidget* webViewWidget() const { return webView_; }

private:
    GtkShellWindow(GtkShellApplication& application, platform::WindowDelegate& delegate);
    void apply(const platform::WindowAttributes& attributes);
    void disconnect();

    static gboolean onDeleteEvent(GtkWidget*, GdkEvent*, gpointer self);
    static void onDestroy(GtkWidget*, gpointer self);
    static gboolean onConfigure(GtkWidget*, GdkEventConfigure* event, gpointer self);
    static void onContentAllocated(GtkWidget*, GdkRectangle* allocation, gpointer self);
    static void onActiveChanged(GObject*, GParamSpec*, gpointer self);
    static void onScaleChanged(GObject*, GParamSpec*, gpointer self);
    static gboolean onWindowState(GtkWidget*, GdkEventWindowState* event, gpointer self);
    static gboolean onKeyPress(GtkWidget*, GdkEventKey* event, gpointer self);
    static void onThemeChanged(GObject*, GParamSpec*, gpointer self);
    static platform::Theme currentTheme();

    GtkShellApplication& application_;
    platform::WindowDelegate& delegate_;
    GRef<GtkWidget> window_;
    GtkWidget* box_ = nullptr;      // owned by the window
    GtkWidget* content_ = nullptr;  // owned by the box
    GtkWidget* webView_ = nullptr;  // owned by the content area; a weak pointer, emptied when it goes
    std::unique_ptr<GtkShellMenuBar> menuBar_;
    GRef<GtkAccelGroup> accelerators_;
    bool destroyed_ = false;
    bool iconified_ = false;
    bool fullscreen_ = false;
    platform::PhysicalSize lastSize_;
    platform::PhysicalPosition lastPosition_;
    bool active_ = false;
    int scale_ = 1;
    platform::Theme theme_ = platform::Theme::Light;
};

}  // namespace lexora::gtk
