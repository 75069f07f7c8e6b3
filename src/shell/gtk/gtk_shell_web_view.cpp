#include "shell/gtk/gtk_shell_web_view.h"

#include "base/main_thread.h"
#include "base/programming_error.h"
#include "shell/gtk/gtk_context_menu.h"
#include "shell/gtk/gtk_load_error.h"
#include "shell/gtk/gtk_shell_application.h"
#include "shell/gtk/gtk_shell_window.h"
#include "shell/gtk/gtk_timer.h"

namespace lexora::gtk {

namespace {

// Live web views by engine view, for the scheme handler, which the engine
// calls per context.
std::map<WebKitWebView*, GtkShellWebView*>& liveViews() {
    // Created at the first call, so it does not depend on the order in which globals are set up.
    // create adds an entry as its last step and the destructor removes it; the map owns neither
    // side.
    static std::map<WebKitWebView*, GtkShellWebView*> views;
    return views;
}

// The script world of the document-start scripts that run in the
// application's own world (ScriptWorld::Application), and of their message
// handler: the page's scripts see neither.
constexpr const char* ApplicationWorld = "lexora-bridge";

// Every document-start script leaves out the documents under the address of
// the application's own pages (blockedPattern, "scheme://host/*").
GtkShellWebView::UserScriptRef addScript(WebKitUserContentManager* content, const platform::UserScript& script,
                                         const std::string& blockedPattern) {
    const gchar* blocked[] = {blockedPattern.c_str(), nullptr};
    const auto frames = script.mainFrameOnly ? WEBKIT_USER_CONTENT_INJECT_TOP_FRAME : WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES;
    const gchar* const* blockList = blockedPattern.empty() ? nullptr : blocked;
    GtkShellWebView::UserScriptRef added(
        script.world == platform::ScriptWorld::Application
            ? webkit_user_script_new_for_world(script.source.c_str(), frames, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
                                               ApplicationWorld, nullptr, blockList)
            : webkit_user_script_new(script.source.c_str(), frames, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr,
                                     blockList));
    webkit_user_content_manager_add_script(content, added.get());
    return added;
}

// A reason this switch does not know is reported as a crash, since that label shares its branch
// with the default.
platform::TerminationReason terminationReason(WebKitWebProcessTerminationReason reason) {
    switch (reason) {
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
        return platform::TerminationReason::ExceededMemory;
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API:
        return platform::TerminationReason::ByApplication;
    case WEBKIT_WEB_PROCESS_CRASHED:
    default:
        return platform::TerminationReason::Crashed;
    }
}

GRef<WebKitSettings> settingsFor(const platform::WebViewConfiguration& configuration, GlRenderer renderer) {
    auto settings = GRef<WebKitSettings>::adopt(webkit_settings_new());
    WebKitSettings* s = settings.get();
    webkit_settings_set_enable_javascript(s, configuration.javascriptEnabled);
    webkit_settings_set_media_playback_requires_user_gesture(s, configuration.mediaPlaybackRequiresUserAction);
    webkit_settings_set_enable_developer_extras(s, configuration.developerExtras || configuration.inspectable);
    webkit_settings_set_enable_tabs_to_links(s, configuration.tabFocusesLinks);
    webkit_settings_set_enable_back_forward_navigation_gestures(s, configuration.backForwardGestures);
    webkit_settings_set_enable_fullscreen(s, configuration.elementFullscreen);
    webkit_settings_set_enable_media_stream(s, configuration.mediaCaptureEnabled);
    // No back/forward cache: on this engine every document that passes
    // through it stays in the web process after it has left the cache, so
    // the process grew by most of a megabyte with each navigation, all day
    // (bench/README.md, "Soak"). Back and Forward load the page again, from
    // the engine's memory and disk caches, which the cache model keeps.
    webkit_settings_set_enable_page_cache(s, FALSE);
    // Only software GL: the engine composites without GL.
    if (renderer == GlRenderer::Software)
        webkit_settings_set_hardware_acceleration_policy(s, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    if (configuration.customUserAgent)
        webkit_settings_set_user_agent(s, configuration.customUserAgent->c_str());
    return settings;
}

}  // namespace

GtkShellWebView::GtkShellWebView(GtkShellWindow& window, const platform::WebViewClients& clients)
    : window_(window),
      navigation_(clients.navigation),
      ui_(clients.ui),
      input_(clients.input),
      scheme_(clients.scheme),
      schemeTasks_(clients.scheme) {
    LEXORA_ASSERT_MAIN_THREAD();
}

Result<std::unique_ptr<GtkShellWebView>> GtkShellWebView::create(GtkShellWindow& window,
                                                                 const platform::WebViewConfiguration& configuration,
                                                                 const platform::WebViewClients& clients) {
    std::unique_ptr<GtkShellWebView> self(new GtkShellWebView(window, clients));
    auto* context = LEXORA_TRY(window.application().webContexts().contextFor(configuration, onSchemeRequest));

    self->content_ = GRef<WebKitUserContentManager>::adopt(webkit_user_content_manager_new());
    self->ownPagesPattern_ = configuration.ownPagesUrl.empty() ? "" : configuration.ownPagesUrl + "*";
    for (const platform::UserScript& script : configuration.userScripts)
        self->documentStartScripts_.push_back(addScript(self->content_.get(), script, self->ownPagesPattern_));
    if (!configuration.applicationMessageHandlerName.empty()) {
        const std::string& name = configuration.applicationMessageHandlerName;
        std::string signal = "script-message-received::" + name;
        g_signal_connect(self->content_.get(), signal.c_str(), G_CALLBACK(onApplicationMessage), self.get());
        self->applicationHandlerName_ = name;
        if (!webkit_user_content_manager_register_script_message_handler_in_world(self->content_.get(), name.c_str(),
                                                                                   ApplicationWorld))
            return makeError("Failed to register the script message handler " + name);
    }
    if (!configuration.messageHandlerName.empty()) {
        self->messageHandlerName_ = configuration.messageHandlerName;
        self->scriptMessageLimit_ = configuration.scriptMessageLimit;
        std::string signal = "script-message-received::" + configuration.messageHandlerName;
        g_signal_connect(self->content_.get(), signal.c_str(), G_CALLBACK(onScriptMessage), self.get());
        if (!webkit_user_content_manager_register_script_message_handler(self->content_.get(),
                                                                          configuration.messageHandlerName.c_str()))
            return makeError("Failed to register the script message handler " + configuration.messageHandlerName);
    }

    auto settings = settingsFor(configuration, window.application().glRenderer());
    // The engine's own autoplay policy lets only silent media start without
    // a gesture; with no gesture required, media with sound starts too.
    WebKitAutoplayPolicy autoplay = configuration.mediaPlaybackRequiresUserAction ? WEBKIT_AUTOPLAY_ALLOW_WITHOUT_SOUND
                                                                                   : WEBKIT_AUTOPLAY_ALLOW;
    auto policies =
        GRef<WebKitWebsitePolicies>::adopt(webkit_website_policies_new_with_policies("autoplay", autoplay, nullptr));
    gpointer view = g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                 self->content_.get(), "settings", settings.get(), "website-policies", policies.get(),
                                 nullptr);
    if (!view)
        return makeError("WebKit could not make the web view");
    self->view_ = GRef<WebKitWebView>::adopt(WEBKIT_WEB_VIEW(g_object_ref_sink(view)));
    if (configuration.underPageBackgroundColor) {
        const platform::Rgba& c = *configuration.underPageBackgroundColor;
        GdkRGBA color{c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0};
        webkit_web_view_set_background_color(self->view_.get(), &color);
    }
    // First, so that it sees every press before the handlers that may keep one.
    self->gestures_ =
        std::make_unique<GtkUserGestures>(self->view_.get(), self->input_, configuration.pressTargetScript);
    self->spellCheckingStart_ = LEXORA_TRY(GtkSpellCheckingStart::watch(
        self->view_.get(), self->content_.get(), configuration.editableFocusScript, window.application().webContexts()));
    self->connectSignals(configuration);
    self->buildContainer();
    self->findBar_ = std::make_unique<GtkFindBar>(self->view_.get(), self->container_.get(), self->ui_);
    liveViews()[self->view_.get()] = self.get();
    return self;
}

GtkShellWebView::~GtkShellWebView() {
    *alive_ = false;
    // A chooser still running for this view ends: its handler, on the stack
    // below, answers the page's request as cancelled.
    cancelOpenPanel();
    liveViews().erase(view_.get());
    releaseHeldKey();
    g_signal_handlers_disconnect_by_data(g_network_monitor_get_default(), this);
    drags_.reset();
    gestures_.reset();
    g_signal_handlers_disconnect_by_data(view_.get(), this);
    g_signal_handlers_disconnect_by_data(webkit_web_view_get_back_forward_list(view_.get()), this);
    g_cancellable_cancel(questions_.get());
    notice_.reset();
    hint_.reset();
    findBar_.reset();
    g_signal_handlers_disconnect_by_data(content_.get(), this);
    // Unanswered scheme requests stay pending in the engine until its page
    // goes; nothing is sent for them.
    schemeTasks_.clear();
}

void GtkShellWebView::connectSignals(const platform::WebViewConfiguration& configuration) {
    WebKitWebView* view = view_.get();
    g_signal_connect(view, "decide-policy", G_CALLBACK(onDecidePolicy), this);
    g_signal_connect(view, "create", G_CALLBACK(onCreate), this);
    g_signal_connect(view, "permission-request", G_CALLBACK(onPermissionRequest), this);
    g_signal_connect(view, "run-file-chooser", G_CALLBACK(onRunFileChooser), this);
    g_signal_connect(view, "script-dialog", G_CALLBACK(onScriptDialog), this);
    g_signal_connect(view, "close", G_CALLBACK(onClose), this);
    g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), this);
    g_signal_connect(view, "load-failed", G_CALLBACK(onLoadFailed), this);
    g_signal_connect(view, "load-failed-with-tls-errors", G_CALLBACK(onLoadFailedWithTlsErrors), this);
    g_signal_connect(view, "key-press-event", G_CALLBACK(onKeyPress), this);
    g_signal_connect(g_network_monitor_get_default(), "network-changed", G_CALLBACK(onNetworkChanged), this);
    g_signal_connect(view, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), this);
    g_signal_connect(view, "notify::is-web-process-responsive", G_CALLBACK(onResponsiveChanged), this);
    g_signal_connect(view, "button-press-event", G_CALLBACK(onButton), this);
    g_signal_connect(view, "button-release-event", G_CALLBACK(onButton), this);
    g_signal_connect(view, "scroll-event", G_CALLBACK(onScroll), this);
    g_signal_connect(view, "context-menu", G_CALLBACK(onContextMenu), this);
    // The page's print() (in any frame): no dialog unless the core allows
    // it; the application's Print command runs its dialog itself.
    g_signal_connect(view, "print", G_CALLBACK(+[](WebKitWebView*, WebKitPrintOperation*, gpointer data) -> gboolean {
                         return static_cast<GtkShellWebView*>(data)->ui_.printsForPage() ? FALSE : TRUE;
                     }),
                     this);
    g_signal_connect(webkit_web_view_get_back_forward_list(view), "changed", G_CALLBACK(onBackForwardChanged), this);
    // No handler for the page's title: it never becomes the window title.
    if (configuration.dragDropTakenByApplication)
        drags_ = std::make_unique<GtkDragTracker>(GTK_WIDGET(view), input_);
}

// create starts no load, so the view stays blank until this or another load method is called. A
// configuration without an address leaves it so.
void GtkShellWebView::loadConfiguredUrl(const platform::WebViewConfiguration& configuration) {
    if (configuration.urlToLoad)
        loadUrl(*configuration.urlToLoad);
}

void GtkShellWebView::loadUrl(const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    webkit_web_view_load_uri(view_.get(), url.c_str());
}

void GtkShellWebView::evaluateJavaScript(const std::string& script) {
    LEXORA_ASSERT_MAIN_THREAD();
    // Fire and forget: with no callback, neither the script's result nor an exception in it is
    // reported. The null world name means the page's own script world.
    webkit_web_view_evaluate_javascript(view_.get(), script.c_str(), gssize(script.size()), nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
}

std::string GtkShellWebView::currentUrl() const {
    LEXORA_ASSERT_MAIN_THREAD();
    // WebKit returns null until something has been loaded. An empty string stands for that here,
    // and reload relies on it to see that there is nothing to start again.
    const char* uri = webkit_web_view_get_uri(view_.get());
    return uri ? uri : "";
}

void GtkShellWebView::focus() {
    LEXORA_ASSERT_MAIN_THREAD();
    gtk_widget_grab_focus(GTK_WIDGET(view_.get()));
}

void GtkShellWebView::reload(platform::CachePolicy cache) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (cache == platform::CachePolicy::Ignore)
        webkit_web_view_reload_bypass_cache(view_.get());
    else
        webkit_web_view_reload(view_.get());
}

// The same address serves twice: as the one the view reports for the page and as the base for
// relative links in the HTML.
void GtkShellWebView::loadOwnPage(const std::string& html, const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    // The page stands in for the one that failed; the document-start
    // scripts leave its address out (see addScript).
    webkit_web_view_load_alternate_html(view_.get(), html.c_str(), url.c_str(), url.c_str());
}

bool GtkShellWebView::terminateWebContentProcess() {
    LEXORA_ASSERT_MAIN_THREAD();
    webkit_web_view_terminate_web_process(view_.get());
    return true;
}

std::unique_ptr<platform::Timer> GtkShellWebView::startTimer(std::string_view name, std::chrono::milliseconds delay,
                                                             platform::TimerCallback fired) {
    LEXORA_ASSERT_MAIN_THREAD();
    return std::make_unique<GtkTimer>(name, delay, std::move(fired));
}

void GtkShellWebView::onSchemeRequest(WebKitURISchemeRequest* request, gpointer) {
    auto found = liveViews().find(webkit_uri_scheme_request_get_web_view(request));
    // A request from a view that is gone is left unanswered.
    if (found == liveViews().end())
        return;
    found->second->schemeTasks_.start(request);
}

void GtkShellWebView::respondToSchemeTask(std::uint64_t taskId, const platform::SchemeResponse& response) {
    schemeTasks_.respond(taskId, response);
}

void GtkShellWebView::releaseSchemeTask(std::uint64_t taskId) { schemeTasks_.release(taskId); }

void GtkShellWebView::onScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    std::optional<std::string> body;
    if (jsc_value_is_string(value)) {
        // The length first: a string longer than the limit is never copied.
        // Each UTF-16 unit is at least one byte of UTF-8, so a length above
        // the limit is a text above it.
        GRef<JSCValue> length = GRef<JSCValue>::adopt(jsc_value_object_get_property(value, "length"));
        const double units = length && jsc_value_is_number(length.get()) ? jsc_value_to_double(length.get()) : 0;
        if (!(units <= double(self->scriptMessageLimit_))) {
            self->scheme_.didReceiveOversizedScriptMessage(self->messageHandlerName_, self->currentUrl(),
                                                           platform::MessageFrame::Unknown);
            return;
        }
        GOwned<char> text(jsc_value_to_string(value));
        body = text.get();
    }
    // Script messages carry no frame in this engine's interface (nor does a
    // handler in a script world of its own help: the page's fallback posts
    // from the page's world): the sending document is taken to be the view's
    // current document. Frames can post here too; the invoke key, never given
    // to frames, keeps them out.
    self->scheme_.didReceiveScriptMessage(self->messageHandlerName_, body, self->currentUrl(),
                                          platform::MessageFrame::Unknown);
}

void GtkShellWebView::onApplicationMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    // Only the application's own short scripts post here.
    if (!jsc_value_is_string(value))
        return;
    GOwned<char> text(jsc_value_to_string(value));
    self->scheme_.didReceiveScriptMessage(self->applicationHandlerName_, std::string(text.get()), self->currentUrl(),
                                            platform::MessageFrame::Unknown);
}

void GtkShellWebView::replaceDocumentStartScripts(const std::vector<platform::UserScript>& scripts) {
    LEXORA_ASSERT_MAIN_THREAD();
    // Taken out one by one: the other scripts of the content manager (those
    // of the backend's own worlds) stay. The engine sends the changes to the
    // content process in order, ahead of the policy answer that follows.
    for (const UserScriptRef& script : documentStartScripts_)
        webkit_user_content_manager_remove_script(content_.get(), script.get());
    documentStartScripts_.clear();
    for (const platform::UserScript& script : scripts)
        documentStartScripts_.push_back(addScript(content_.get(), script, ownPagesPattern_));
}

void GtkShellWebView::onClose(WebKitWebView*, gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    if (self->ui_.closesWindowForPage())
        self->window_.closeChosen();
}

bool GtkShellWebView::allowsDownload(WebKitDownload* download) {
    auto found = liveViews().find(webkit_download_get_web_view(download));
    if (found == liveViews().end())
        return false;
    WebKitURIRequest* request = webkit_download_get_request(download);
    const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
    return found->second->navigation_.allowsDownload(uri ? uri : "");
}

void GtkShellWebView::onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    switch (event) {
    case WEBKIT_LOAD_STARTED:
        self->loadFailed_ = false;
        self->tlsFailureReported_ = false;
        self->navigation_.didStartProvisionalNavigation(self->currentUrl());
        break;
    case WEBKIT_LOAD_COMMITTED:
        self->schemeTasks_.abandonAll();
        self->navigation_.didCommitNavigation(self->currentUrl());
        break;
    case WEBKIT_LOAD_FINISHED:
        // A failed load also ends with "finished" here; it is not reported.
        if (!self->loadFailed_)
            self->navigation_.didFinishNavigation(self->currentUrl());
        break;
    case WEBKIT_LOAD_REDIRECTED:
        self->navigation_.didStartProvisionalNavigation(self->currentUrl());
        break;
    }
}

gboolean GtkShellWebView::onLoadFailed(WebKitWebView*, WebKitLoadEvent event, gchar* uri, GError* error,
                                       gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    self->loadFailed_ = true;
    if (self->tlsFailureReported_)
        return TRUE;
    platform::LoadFailure failure{uri ? uri : "", loadErrorKind(error), error ? error->message : "",
                                  event != WEBKIT_LOAD_COMMITTED};
    self->navigation_.didFailNavigation(failure);
    // The engine's own error page (the error's text on a blank page) never
    // shows: either the application's page takes the failed load's place,
    // or nothing does (a cancelled load, a mailto: link, a refused download).
    return TRUE;
}

gboolean GtkShellWebView::onLoadFailedWithTlsErrors(WebKitWebView*, gchar* uri, GTlsCertificate*,
                                                    GTlsCertificateFlags errors, gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    // No exception is ever made for the certificate: the load ends here.
    self->loadFailed_ = true;
    self->tlsFailureReported_ = true;
    self->navigation_.didFailNavigation(
        platform::LoadFailure{uri ? uri : "", platform::LoadErrorKind::Tls, tlsErrorText(errors), true});
    return TRUE;
}

void GtkShellWebView::onNetworkChanged(GNetworkMonitor*, gboolean available, gpointer data) {
    static_cast<GtkShellWebView*>(data)->navigation_.networkAvailabilityChanged(available);
}

void GtkShellWebView::onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                             gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    // The requests of the page that is gone get no answer.
    self->schemeTasks_.abandonAll();
    // Last: a shortcut that waited for the page acts now, and Quit and
    // Close Window may end this object.
    self->navigation_.webContentProcessDidTerminate(terminationReason(reason));
}

void GtkShellWebView::onResponsiveChanged(GObject* view, GParamSpec*, gpointer data) {
    const bool responsive = webkit_web_view_get_is_web_process_responsive(WEBKIT_WEB_VIEW(view));
    static_cast<GtkShellWebView*>(data)->navigation_.webProcessResponsivenessChanged(
        responsive ? platform::Responsiveness::Answering : platform::Responsiveness::NotAnswering);
}

namespace {

// A question to the page's process on its way, until its answer comes.
struct PageQuestion {
    GtkShellWebView* view;
    std::uint64_t number;
};

}  // namespace

void GtkShellWebView::askPageProcess(std::uint64_t question) {
    LEXORA_ASSERT_MAIN_THREAD();
    // The process runs the script in its turn: its answer shows that it
    // got through what came before.
    webkit_web_view_evaluate_javascript(view_.get(), "0", -1, nullptr, nullptr, questions_.get(),
                                        onPageProcessAnswered, new PageQuestion{this, question});
}

void GtkShellWebView::onPageProcessAnswered(GObject* view, GAsyncResult* result, gpointer data) {
    std::unique_ptr<PageQuestion> question(static_cast<PageQuestion*>(data));
    GErrorHolder error;
    GUnique<JSCValue, g_object_unref> value(
        webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, error.out()));
    // Cancelled: the web view is gone.
    if (error.get() && g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED))
        return;
    question->view->navigation_.pageProcessAnswered(question->number);
}

// Checks the widget's type before the cast. A web view that was not made by create is not in the
// map and gives null too.
GtkShellWebView* GtkShellWebView::forWidget(GtkWidget* widget) {
    if (widget == nullptr || !WEBKIT_IS_WEB_VIEW(widget))
        return nullptr;
    auto found = liveViews().find(WEBKIT_WEB_VIEW(widget));
    return found == liveViews().end() ? nullptr : found->second;
}

void GtkShellWebView::setZoomFactor(double factor) {
    LEXORA_ASSERT_MAIN_THREAD();
    // 1.0 is the natural size; 1.5 shows the page half as large again.
    webkit_web_view_set_zoom_level(view_.get(), factor);
}

void GtkShellWebView::buildContainer() {
    container_ = GRef<GtkWidget>::retain(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0));
    g_object_ref_sink(container_.get());
    g_object_unref(container_.get());
    // The page lies in an overlay, so that a notice over its top never
    // changes the size the page sees.
    pageOverlay_ = gtk_overlay_new();
    gtk_widget_show(pageOverlay_);
    gtk_container_add(GTK_CONTAINER(pageOverlay_), widget());
    gtk_box_pack_start(GTK_BOX(container_.get()), pageOverlay_, TRUE, TRUE, 0);
}

void GtkShellWebView::showFindBar(const platform::FindOptions& options) {
    LEXORA_ASSERT_MAIN_THREAD();
    findBar_->show(options);
}

void GtkShellWebView::findAgain(platform::FindDirection direction, const platform::FindOptions& options) {
    LEXORA_ASSERT_MAIN_THREAD();
    findBar_->findAgain(direction, options);
}

gboolean GtkShellWebView::onContextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult* hit,
                                        gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    return applyContextMenuPlan(menu, hit, self->ui_, self->chosenOpenLink_) ? TRUE : FALSE;
}

void GtkShellWebView::printPage() {
    LEXORA_ASSERT_MAIN_THREAD();
    auto operation = GRef<WebKitPrintOperation>::adopt(webkit_print_operation_new(view_.get()));
    // Modal to the window; a cancelled dialog prints nothing.
    webkit_print_operation_run_dialog(operation.get(), window_.native());
}

}  // namespace lexora::gtk
