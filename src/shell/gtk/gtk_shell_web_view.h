#pragma once
// The web view: a WebKitWebView in the window's content area, configured from
// the core's configuration, whose engine callbacks (policies, schemes, script
// messages, dialogs, drags, mouse buttons) are turned into calls of the
// core's clients.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include <webkit2/webkit2.h>

#include "shell/gtk/gobject_ref.h"
#include "shell/gtk/gtk_drag_tracker.h"
#include "shell/gtk/gtk_context_menu.h"
#include "shell/gtk/gtk_find_bar.h"
#include "shell/gtk/gtk_notice_bar.h"
#include "shell/gtk/gtk_page_hint.h"
#include "shell/gtk/gtk_scheme_tasks.h"
#include "shell/gtk/gtk_user_gestures.h"
#include "shell/gtk/gtk_spell_checking_start.h"
#include "shell/platform/web_view.h"
#include "shell/platform/web_view_clients.h"

namespace lexora::gtk {

class GtkShellWindow;

class GtkShellWebView final : public platform::WebView {
public:
    using UserScriptRef = GUnique<WebKitUserScript, webkit_user_script_unref>;

    // Makes the engine's view with the configuration's data store, schemes,
    // message handler, scripts and settings; it is not yet in a window.
    static Result<std::unique_ptr<GtkShellWebView>> create(GtkShellWindow& window,
                                                           const platform::WebViewConfiguration& configuration,
                                                           const platform::WebViewClients& clients);
    ~GtkShellWebView() override;

    void loadUrl(const std::string& url) override;
    void evaluateJavaScript(const std::string& script) override;
    void replaceDocumentStartScripts(const std::vector<platform::UserScript>& scripts) override;
    void respondToSchemeTask(std::uint64_t taskId, const platform::SchemeResponse& response) override;
    void releaseSchemeTask(std::uint64_t taskId) override;
    std::string currentUrl() const override;
    void focus() override;
    void reload(platform::CachePolicy cache) override;
    void loadOwnPage(const std::string& html, const std::string& url) override;
    bool terminateWebContentProcess() override;
    std::unique_ptr<platform::Timer> startTimer(std::string_view name, std::chrono::milliseconds delay,
                                                platform::TimerCallback fired) override;
    void setZoomFactor(double factor) override;
    void showFindBar(const platform::FindOptions& options) override;
    void findAgain(platform::FindDirection direction, const platform::FindOptions& options) override;
    void showNotice(const platform::Notice& notice) override;
    void hideNotice() override;
    void focusNotice() override;
    void showHint(const std::string& text) override;
    void hideHint() override;
    void askPageProcess(std::uint64_t question) override;
    bool launch(const std::string& url) override;
    void copyToClipboard(const std::string& text) override;
    void goBack() override;
    void goForward() override;
    void setMenuActionEnabled(platform::MenuAction action, bool enabled) override;
    void cancelOpenPanel() override;
    void printPage() override;
    void performHeldKey(const platform::MenuChoice& choice) override;
    void releaseHeldKey() override;

    // The engine's view.
    GtkWidget* widget() const { return GTK_WIDGET(view_.get()); }
    // What goes into the window's content area: the find bar above the view.
    GtkWidget* container() const { return container_.get(); }
    // The live web view of an engine view; null for none.
    static GtkShellWebView* forWidget(GtkWidget* widget);
    // A key press nothing in the window took (gtk_shortcut_routing.cpp):
    // true when the core took it (and its menu choice was carried out).
    bool keyLeftUnhandled(GdkEventKey* event);
    // A page command the user gave through this view's window.
    void performPageCommand(platform::PageCommand command) { ui_.performPageCommand(command); }
    // The view's window entered or left full screen.
    void windowModeChanged(platform::WindowMode mode) { ui_.windowModeChanged(mode); }
    // Loads the configuration's URL once the view is in its window.
    void loadConfiguredUrl(const platform::WebViewConfiguration& configuration);

    // The navigation client's answer for a download the engine started in one of the
    // live web views; false for a download of no live web view.
    static bool allowsDownload(WebKitDownload* download);

private:
    GtkShellWebView(GtkShellWindow& window, const platform::WebViewClients& clients);
    void connectSignals(const platform::WebViewConfiguration& configuration);

    static void onSchemeRequest(WebKitURISchemeRequest* request, gpointer unused);
    static void onScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self);
    static void onApplicationMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self);
    static void onClose(WebKitWebView*, gpointer self);
    static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
    static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent event, gchar* uri, GError* error, gpointer self);
    static gboolean onLoadFailedWithTlsErrors(WebKitWebView*, gchar* uri, GTlsCertificate*, GTlsCertificateFlags errors,
                                              gpointer self);
    static void onNetworkChanged(GNetworkMonitor*, gboolean available, gpointer self);
    static void onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self);
    static void onResponsiveChanged(GObject* view, GParamSpec*, gpointer self);
    static void onPageProcessAnswered(GObject* view, GAsyncResult* result, gpointer question);
    static gboolean onContextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*,
                                  gpointer self);
    void buildContainer();

    // Navigation policies and window.open (gtk_navigation_policy.cpp).
    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
    static void onBackForwardChanged(WebKitBackForwardList*, WebKitBackForwardListItem*, gpointer, gpointer self);
    static GtkWidget* onCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer self);

    // What the page asks the user (gtk_page_dialogs.cpp).
    static gboolean onPermissionRequest(WebKitWebView*, WebKitPermissionRequest* request, gpointer self);
    static gboolean onRunFileChooser(WebKitWebView*, WebKitFileChooserRequest* request, gpointer self);
    static gboolean onScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer self);

    // Key presses (gtk_shortcut_routing.cpp).
    static gboolean onKeyPress(GtkWidget*, GdkEventKey* event, gpointer self);
    static void onPageAnswered(GObject* view, GAsyncResult* result, gpointer self);
    // Keeps a copy of the press the core holds and asks the page's process.
    void holdKey(GdkEventKey* event);
    // With Taken: performs the answer's choice (if any) and says true; the
    // key goes on otherwise. Quit and Close Window may end this object.
    bool carryOut(const platform::KeyAnswer& answer);

    // The other mouse buttons and Ctrl+wheel (gtk_pointer_input.cpp).
    static gboolean onButton(GtkWidget*, GdkEventButton* event, gpointer self);
    static gboolean onScroll(GtkWidget*, GdkEventScroll* event, gpointer self);
    void countClick(int button, std::uint32_t time, double x, double y);

    GtkShellWindow& window_;
    platform::NavigationClient& navigation_;
    platform::UiClient& ui_;
    platform::InputClient& input_;
    platform::SchemeClient& scheme_;
    GRef<WebKitWebView> view_;
    GRef<WebKitUserContentManager> content_;
    // The document-start scripts of the configuration (or their last
    // replacement), as added to content_, and the pattern of the addresses
    // they leave out.
    std::vector<UserScriptRef> documentStartScripts_;
    std::string ownPagesPattern_;
    std::string applicationHandlerName_;
    // Until the context has its spell-checking dictionaries.
    std::unique_ptr<GtkSpellCheckingStart> spellCheckingStart_;
    std::string messageHandlerName_;
    std::size_t scriptMessageLimit_ = 0;
    GtkSchemeTasks schemeTasks_;
    bool loadFailed_ = false;
    // The current load's TLS failure was reported; its load-failed is not.
    bool tlsFailureReported_ = false;
    // The press the core holds, while the page's process is asked whether
    // it is alive.
    GUnique<GdkEvent, gdk_event_free> heldKey_;
    GRef<GCancellable> pageQuestion_;
    std::uint64_t pressedOtherButtons_ = 0;
    // Click counting for the other buttons, as the platform counts a
    // double click: a press of the same button within the double-click time
    // and distance of the previous one adds one; the release carries the
    // count of its press.
    int clickCount_ = 0;
    int lastPressButton_ = -1;
    std::uint32_t lastPressTime_ = 0;
    double lastPressX_ = 0;
    double lastPressY_ = 0;
    // The file chooser while it runs (its own nested loop, in onRunFileChooser).
    GtkNativeDialog* runningChooser_ = nullptr;
    // Cleared when this object goes: a handler whose nested loop (the file
    // chooser's) may see the window close checks it before it uses this
    // object again.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::unique_ptr<GtkDragTracker> drags_;
    std::unique_ptr<GtkUserGestures> gestures_;
    // The link of the context menu's Open Link the user chose, until the
    // engine asks for a new window for it (gtk_context_menu.h).
    ChosenOpenLink chosenOpenLink_ = std::make_shared<ChosenLink>();
    // The chosen link's origin when url is that link (which is then
    // forgotten), Page otherwise.
    platform::NavigationOrigin takeOpenLinkOrigin(const std::string& url);
    // Ctrl+wheel: smooth scrolling adds up to whole zoom steps.
    double zoomScroll_ = 0;
    // The find bar above the view, and the view, in one box.
    GRef<GtkWidget> container_;
    // The page's overlay in the container, holding the engine's view, the
    // notice over its bottom edge and the hint near its top.
    GtkWidget* pageOverlay_ = nullptr;
    std::unique_ptr<GtkFindBar> findBar_;
    // The notice over the page and the hint, made on first use.
    std::unique_ptr<GtkNoticeBar> notice_;
    std::unique_ptr<GtkPageHint> hint_;
    // Cancelled when the view goes: the questions asked of the page's
    // process (askPageProcess) get no answer then.
    GRef<GCancellable> questions_ = GRef<GCancellable>::adopt(g_cancellable_new());
};

}  // namespace lexora::gtk
