#include "shell/gtk/gtk_shell_web_view.h"

#include <algorithm>
#include <cmath>

#include <libsoup/soup.h>

#include "base/main_thread.h"
#include "base/programming_error.h"
#include "shell/gtk/gtk_shell_application.h"
#include "shell/gtk/gtk_shell_window.h"
#include "shell/platform/menu.h"

namespace lexora::gtk {

namespace {

// Live web views by engine view, for the scheme handler, which the engine
// calls per context.
std::map<WebKitWebView*, GtkShellWebView*>& liveViews() {
    static std::map<WebKitWebView*, GtkShellWebView*> views;
    return views;
}

// Every document-start script leaves out the documents under the address of
// the application's own pages (blockedPattern, "scheme://host/*").
void addScript(WebKitUserContentManager* content, const std::string& source, bool topFrameOnly,
               const std::string& blockedPattern) {
    const gchar* blocked[] = {blockedPattern.c_str(), nullptr};
    GUnique<WebKitUserScript, webkit_user_script_unref> script(webkit_user_script_new(
        source.c_str(), topFrameOnly ? WEBKIT_USER_CONTENT_INJECT_TOP_FRAME : WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, blockedPattern.empty() ? nullptr : blocked));
    webkit_user_content_manager_add_script(content, script.get());
}

// The engine's error (a GLib I/O, resolver or TLS error, or one of its own)
// as the core's kinds.
platform::LoadErrorKind errorKind(const GError* error) {
    using K = platform::LoadErrorKind;
    if (error == nullptr)
        return K::Other;
    if (error->domain == WEBKIT_NETWORK_ERROR) {
        switch (error->code) {
        case WEBKIT_NETWORK_ERROR_CANCELLED:
            return K::Cancelled;
        case WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL:
            return K::UnsupportedScheme;
        case WEBKIT_NETWORK_ERROR_TRANSPORT:
        case WEBKIT_NETWORK_ERROR_FAILED:
            return K::OtherNetwork;
        default:
            return K::Other;
        }
    }
    if (error->domain == WEBKIT_POLICY_ERROR) {
        if (error->code == WEBKIT_POLICY_ERROR_CANNOT_SHOW_URI)
            return K::UnsupportedScheme;
        return K::PolicyRefused;
    }
    if (error->domain == WEBKIT_DOWNLOAD_ERROR)
        return K::PolicyRefused;
    if (error->domain == G_RESOLVER_ERROR)
        return K::HostNotFound;
    // A peer that hangs up before or during the handshake (the TLS layer
    // calls it "not TLS") broke the connection; every other TLS error is
    // about the connection's security.
    if (error->domain == G_TLS_ERROR)
        return error->code == G_TLS_ERROR_EOF || error->code == G_TLS_ERROR_NOT_TLS ? K::ConnectionReset : K::Tls;
    if (error->domain == G_IO_ERROR) {
        switch (error->code) {
        case G_IO_ERROR_CANCELLED:
            return K::Cancelled;
        case G_IO_ERROR_CONNECTION_REFUSED:
            return K::ConnectionRefused;
        case G_IO_ERROR_HOST_NOT_FOUND:
            return K::HostNotFound;
        case G_IO_ERROR_HOST_UNREACHABLE:
        case G_IO_ERROR_NETWORK_UNREACHABLE:
            return K::NoRoute;
        case G_IO_ERROR_TIMED_OUT:
            return K::TimedOut;
        case G_IO_ERROR_CONNECTION_CLOSED:  // also G_IO_ERROR_BROKEN_PIPE
        case G_IO_ERROR_NOT_CONNECTED:
            return K::ConnectionReset;
        default:
            return K::OtherNetwork;
        }
    }
    return K::Other;
}

// What the engine found wrong with a certificate, in its own words.
std::string tlsErrorText(GTlsCertificateFlags errors) {
    static const std::pair<GTlsCertificateFlags, const char*> texts[] = {
        {G_TLS_CERTIFICATE_UNKNOWN_CA, "the certificate is not signed by a trusted authority"},
        {G_TLS_CERTIFICATE_BAD_IDENTITY, "the certificate does not match the site's name"},
        {G_TLS_CERTIFICATE_NOT_ACTIVATED, "the certificate is not valid yet"},
        {G_TLS_CERTIFICATE_EXPIRED, "the certificate has expired"},
        {G_TLS_CERTIFICATE_REVOKED, "the certificate has been revoked"},
        {G_TLS_CERTIFICATE_INSECURE, "the certificate's algorithm is insecure"},
        {G_TLS_CERTIFICATE_GENERIC_ERROR, "the certificate could not be checked"},
    };
    std::string text;
    for (const auto& [flag, words] : texts) {
        if (errors & flag)
            text += (text.empty() ? "" : "; ") + std::string(words);
    }
    return "TLS failure: " + (text.empty() ? std::string("the connection could not be secured") : text);
}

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

// The same key press, as the engine gives it back.
bool sameKeyPress(const GdkEvent* first, const GdkEventKey* second) {
    if (first == nullptr)
        return false;
    const GdkEventKey& key = first->key;
    return key.type == second->type && key.time == second->time && key.keyval == second->keyval &&
           key.hardware_keycode == second->hardware_keycode && key.state == second->state;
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
    // Only software GL: the engine composites without GL.
    if (renderer == GlRenderer::Software)
        webkit_settings_set_hardware_acceleration_policy(s, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    if (configuration.customUserAgent)
        webkit_settings_set_user_agent(s, configuration.customUserAgent->c_str());
    return settings;
}

std::string originOf(const std::string& url) {
    GUnique<WebKitSecurityOrigin, webkit_security_origin_unref> origin(
        webkit_security_origin_new_for_uri(url.c_str()));
    if (!origin)
        return "null";
    GOwned<gchar> text(webkit_security_origin_to_string(origin.get()));
    return text.get() ? text.get() : "null";
}

Result<platform::SchemeRequest> buildRequest(WebKitURISchemeRequest* request, std::size_t bodyLimit) {
    platform::SchemeRequest built;
    built.url = webkit_uri_scheme_request_get_uri(request);
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    built.method = method ? method : "GET";
    struct Collected {
        platform::HeaderList* headers;
        bool valid;
    } collected{&built.headers, true};
    if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
        soup_message_headers_foreach(
            headers,
            [](const char* name, const char* value, gpointer data) {
                auto* target = static_cast<Collected*>(data);
                if (!g_utf8_validate(value, -1, nullptr))
                    target->valid = false;
                target->headers->emplace_back(name, value);
            },
            &collected);
    }
    if (!collected.valid)
        return makeError("a header value is not valid text");
    if (GInputStream* raw = webkit_uri_scheme_request_get_http_body(request)) {
        auto body = GRef<GInputStream>::adopt(raw);
        guint8 chunk[16384];
        // One byte past the limit is enough for the core to refuse the body.
        while (built.body.size() <= bodyLimit) {
            gsize read = 0;
            GErrorHolder error;
            const gsize wanted = std::min<gsize>(sizeof chunk, bodyLimit + 1 - built.body.size());
            if (!g_input_stream_read_all(body.get(), chunk, wanted, &read, nullptr, error.out()))
                return makeError(std::string("cannot read the request body: ") + error.message());
            built.body.insert(built.body.end(), chunk, chunk + read);
            if (read < wanted)
                break;
        }
    }
    return built;
}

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

GtkShellWebView::GtkShellWebView(GtkShellWindow& window, platform::WebViewDelegate& delegate)
    : window_(window), delegate_(delegate) {
    LEXORA_ASSERT_MAIN_THREAD();
}

Result<std::unique_ptr<GtkShellWebView>> GtkShellWebView::create(GtkShellWindow& window,
                                                                 const platform::WebViewConfiguration& configuration,
                                                                 platform::WebViewDelegate& delegate) {
    std::unique_ptr<GtkShellWebView> self(new GtkShellWebView(window, delegate));
    auto context = window.application().webContexts().contextFor(configuration, onSchemeRequest);
    if (!context)
        return context.takeError();

    self->content_ = GRef<WebKitUserContentManager>::adopt(webkit_user_content_manager_new());
    const std::string ownPages = configuration.ownPagesUrl.empty() ? "" : configuration.ownPagesUrl + "*";
    for (const platform::UserScript& script : configuration.userScripts)
        addScript(self->content_.get(), script.source, script.mainFrameOnly, ownPages);
    if (!configuration.messageHandlerName.empty()) {
        self->messageHandlerName_ = configuration.messageHandlerName;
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
    gpointer view = g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context.value(), "user-content-manager",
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
    auto spellChecking = GtkSpellCheckingStart::watch(self->view_.get(), self->content_.get(),
                                                      window.application().webContexts());
    if (!spellChecking)
        return spellChecking.takeError();
    self->spellCheckingStart_ = std::move(spellChecking).value();
    self->connectSignals(configuration);
    self->buildContainer();
    liveViews()[self->view_.get()] = self.get();
    return self;
}

GtkShellWebView::~GtkShellWebView() {
    liveViews().erase(view_.get());
    for (const auto& [id, source] : timers_)
        g_source_remove(source);
    forgetPendingShortcut();
    g_signal_handlers_disconnect_by_data(g_network_monitor_get_default(), this);
    drags_.reset();
    g_signal_handlers_disconnect_by_data(view_.get(), this);
    g_signal_handlers_disconnect_by_data(webkit_web_view_get_find_controller(view_.get()), this);
    if (findEntry_)
        g_signal_handlers_disconnect_by_data(findEntry_.get(), this);
    g_signal_handlers_disconnect_by_data(content_.get(), this);
    // Unanswered scheme requests stay pending in the engine until its page
    // goes; nothing is sent for them.
    tasks_.clear();
}

void GtkShellWebView::connectSignals(const platform::WebViewConfiguration& configuration) {
    schemeRequestBodyLimit_ = configuration.schemeRequestBodyLimit;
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
    g_signal_connect(view, "button-press-event", G_CALLBACK(onButton), this);
    g_signal_connect(view, "button-release-event", G_CALLBACK(onButton), this);
    g_signal_connect(view, "scroll-event", G_CALLBACK(onScroll), this);
    g_signal_connect(view, "context-menu", G_CALLBACK(onContextMenu), this);
    // No handler for the page's title: it never becomes the window title.
    if (configuration.dragDropTakenByApplication)
        drags_ = std::make_unique<GtkDragTracker>(GTK_WIDGET(view), delegate_);
}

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
    webkit_web_view_evaluate_javascript(view_.get(), script.c_str(), gssize(script.size()), nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
}

std::string GtkShellWebView::currentUrl() const {
    LEXORA_ASSERT_MAIN_THREAD();
    const char* uri = webkit_web_view_get_uri(view_.get());
    return uri ? uri : "";
}

void GtkShellWebView::focus() {
    LEXORA_ASSERT_MAIN_THREAD();
    gtk_widget_grab_focus(GTK_WIDGET(view_.get()));
}

void GtkShellWebView::reload(platform::CachePolicy cache) {
    LEXORA_ASSERT_MAIN_THREAD();
    // A load under way that has shown nothing yet: the engine's reload would
    // reload the page before it (or nothing, at start-up), so the load is
    // started again instead. The engine names the address of a load the
    // application started; for one the page started, the page it shows.
    if (provisional_) {
        std::string uri = currentUrl();
        if (!uri.empty()) {
            webkit_web_view_load_uri(view_.get(), uri.c_str());
            return;
        }
    }
    if (cache == platform::CachePolicy::Ignore)
        webkit_web_view_reload_bypass_cache(view_.get());
    else
        webkit_web_view_reload(view_.get());
}

void GtkShellWebView::loadOwnPage(const std::string& html, const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    // The page stands in for the one that failed; the document-start
    // scripts leave its address out (see addScript).
    webkit_web_view_load_alternate_html(view_.get(), html.c_str(), url.c_str(), url.c_str());
}

void GtkShellWebView::terminateWebContentProcess() {
    LEXORA_ASSERT_MAIN_THREAD();
    webkit_web_view_terminate_web_process(view_.get());
}

void GtkShellWebView::startTimer(std::uint64_t timerId, std::chrono::milliseconds delay) {
    LEXORA_ASSERT_MAIN_THREAD();
    cancelTimer(timerId);
    struct Fired {
        GtkShellWebView* self;
        std::uint64_t id;
    };
    auto* fired = new Fired{this, timerId};
    guint source = g_timeout_add_full(
        G_PRIORITY_DEFAULT, guint(delay.count()),
        [](gpointer data) -> gboolean {
            auto* timer = static_cast<Fired*>(data);
            timer->self->timers_.erase(timer->id);
            timer->self->delegate_.timerFired(timer->id);
            return G_SOURCE_REMOVE;
        },
        fired, [](gpointer data) { delete static_cast<Fired*>(data); });
    timers_[timerId] = source;
}

void GtkShellWebView::cancelTimer(std::uint64_t timerId) {
    LEXORA_ASSERT_MAIN_THREAD();
    auto found = timers_.find(timerId);
    if (found == timers_.end())
        return;
    g_source_remove(found->second);
    timers_.erase(found);
}

void GtkShellWebView::onSchemeRequest(WebKitURISchemeRequest* request, gpointer) {
    auto found = liveViews().find(webkit_uri_scheme_request_get_web_view(request));
    // A request from a view that is gone is left unanswered.
    if (found == liveViews().end())
        return;
    found->second->startSchemeTask(request);
}

void GtkShellWebView::startSchemeTask(WebKitURISchemeRequest* request) {
    std::uint64_t id = nextTask_++;
    tasks_.emplace(id, GRef<WebKitURISchemeRequest>::retain(request));
    // The engine tells nothing when it gives up a request; its page going
    // away (a new main-frame commit) is when that happens, see
    // abandonEarlierTasks.
    delegate_.startUrlSchemeTask(id, webkit_uri_scheme_request_get_scheme(request),
                                 buildRequest(request, schemeRequestBodyLimit_));
}

void GtkShellWebView::respondToSchemeTask(std::uint64_t taskId, const platform::SchemeResponse& response) {
    LEXORA_ASSERT_MAIN_THREAD();
    auto found = tasks_.find(taskId);
    LEXORA_ASSERT(found != tasks_.end(), "an answer to a scheme task that is not running");
    GRef<WebKitURISchemeRequest> request = std::move(found->second);
    tasks_.erase(found);

    GUnique<GBytes, g_bytes_unref> bytes(g_bytes_new(response.body.data(), response.body.size()));
    auto stream = GRef<GInputStream>::adopt(g_memory_input_stream_new_from_bytes(bytes.get()));
    auto answer = GRef<WebKitURISchemeResponse>::adopt(
        webkit_uri_scheme_response_new(stream.get(), gint64(response.body.size())));
    webkit_uri_scheme_response_set_status(answer.get(), guint(response.status), nullptr);
    // The page reads the content type from the header set; the engine's own
    // content type is set too, for the document loader.
    GUnique<SoupMessageHeaders, soup_message_headers_unref> headers(
        soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE));
    for (const auto& [name, value] : response.headers) {
        soup_message_headers_append(headers.get(), name.c_str(), value.c_str());
        if (g_ascii_strcasecmp(name.c_str(), "Content-Type") == 0)
            webkit_uri_scheme_response_set_content_type(answer.get(), value.c_str());
    }
    // The response takes the header set over.
    webkit_uri_scheme_response_set_http_headers(answer.get(), headers.release());
    webkit_uri_scheme_request_finish_with_response(request.get(), answer.get());
}

void GtkShellWebView::releaseSchemeTask(std::uint64_t taskId) {
    LEXORA_ASSERT_MAIN_THREAD();
    auto found = tasks_.find(taskId);
    if (found == tasks_.end())
        return;
    GRef<WebKitURISchemeRequest> request = std::move(found->second);
    tasks_.erase(found);
    // The engine keeps every request until it is finished or its page stops
    // it; dropping the reference alone would free nothing.
    GErrorHolder error;
    g_set_error_literal(error.out(), WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_FAILED, "the request is never answered");
    webkit_uri_scheme_request_finish_error(request.get(), error.get());
}

void GtkShellWebView::abandonEarlierTasks() {
    // A new main-frame document has committed, so every request still
    // unanswered came from a document that is gone: the engine has given it
    // up and would drop an answer. Releasing them here keeps requests that
    // are never answered (a wrong invoke key) from piling up for the life of
    // the web view.
    std::map<std::uint64_t, GRef<WebKitURISchemeRequest>> abandoned;
    abandoned.swap(tasks_);
    for (const auto& entry : abandoned)
        delegate_.stopUrlSchemeTask(entry.first);
}

void GtkShellWebView::onScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    std::optional<std::string> body;
    if (jsc_value_is_string(value)) {
        GOwned<char> text(jsc_value_to_string(value));
        body = text.get();
    }
    // Script messages carry no frame in this engine's interface (nor does a
    // handler in a script world of its own help: the page's fallback posts
    // from the page's world): the sending document is taken to be the view's
    // current document. Frames can post here too; the invoke key, never given
    // to frames, keeps them out.
    self->delegate_.didReceiveScriptMessage(self->messageHandlerName_, body, self->currentUrl(),
                                            platform::MessageFrame::Unknown);
}

gboolean GtkShellWebView::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                         WebKitPolicyDecisionType type, gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    auto apply = [decision, self](platform::NavigationPolicy policy) {
        switch (policy) {
        case platform::NavigationPolicy::Allow:
            webkit_policy_decision_use(decision);
            return;
        case platform::NavigationPolicy::Cancel:
            webkit_policy_decision_ignore(decision);
            return;
        case platform::NavigationPolicy::Download:
            webkit_policy_decision_download(decision);
            return;
        case platform::NavigationPolicy::OpenExternally: {
            // The page stays; the desktop's handler for the scheme gets the
            // link. Without one nothing opens.
            GOwned<gchar> uri(g_strdup(webkit_uri_request_get_uri(webkit_navigation_action_get_request(
                webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision))))));
            webkit_policy_decision_ignore(decision);
            GErrorHolder error;
            gtk_show_uri_on_window(self->window_.native(), uri.get(), GDK_CURRENT_TIME, error.out());
            return;
        }
        }
    };
    switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION: {
        WebKitNavigationAction* action =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        // A download attribute is not visible here (the engine starts such
        // downloads on its own, and the context cancels them); nor is the
        // frame, so every navigation is reported as the main frame's.
        platform::NavigationAction request{webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)),
                                           false, true, bool(webkit_navigation_action_is_user_gesture(action))};
        if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
            // A mail link aimed at a new window goes to the desktop as it
            // would in the page's own frame.
            if (self->delegate_.decidePolicyForNavigationAction(request) == platform::NavigationPolicy::OpenExternally) {
                apply(platform::NavigationPolicy::OpenExternally);
                return TRUE;
            }
            // A link or form aimed at a new window: it goes nowhere unless a
            // new view is wanted.
            if (self->delegate_.createWebViewForNewWindow(request))
                webkit_policy_decision_use(decision);
            else
                webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        apply(self->delegate_.decidePolicyForNavigationAction(request));
        return TRUE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE: {
        auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
        platform::NavigationResponse facts{
            bool(webkit_response_policy_decision_is_mime_type_supported(response)),
            bool(webkit_response_policy_decision_is_main_frame_main_resource(response)), std::nullopt};
        if (SoupMessageHeaders* headers =
                webkit_uri_response_get_http_headers(webkit_response_policy_decision_get_response(response))) {
            // Owned by the header set; several fields come joined with ", ".
            if (const char* disposition = soup_message_headers_get_list(headers, "Content-Disposition"))
                facts.contentDisposition = disposition;
        }
        apply(self->delegate_.decidePolicyForNavigationResponse(facts));
        return TRUE;
    }
    default:
        return FALSE;
    }
}

GtkWidget* GtkShellWebView::onCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    platform::NavigationAction request{webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)),
                                       false, true};
    // The core opens no second web view; window.open gets null.
    const bool opens = self->delegate_.createWebViewForNewWindow(request);
    LEXORA_ASSERT(!opens, "a new web view for window.open, which this backend does not make");
    return nullptr;
}

gboolean GtkShellWebView::onPermissionRequest(WebKitWebView*, WebKitPermissionRequest* request, gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    if (!WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request))
        return FALSE;  // the engine's answer for an absent handler: denied
    auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
    bool display = webkit_user_media_permission_is_for_display_device(media);
    bool audio = webkit_user_media_permission_is_for_audio_device(media);
    bool video = webkit_user_media_permission_is_for_video_device(media);
    platform::MediaCaptureRequest capture;
    // The request names no frame in this engine's interface: it is taken to
    // come from the view's current document.
    capture.topLevelUrl = self->currentUrl();
    capture.frameUrl = capture.topLevelUrl;
    capture.origin = originOf(capture.topLevelUrl);
    capture.mainFrame = true;
    capture.type = display        ? platform::MediaCaptureType::Display
                   : audio && video ? platform::MediaCaptureType::CameraAndMicrophone
                   : video        ? platform::MediaCaptureType::Camera
                                  : platform::MediaCaptureType::Microphone;
    switch (self->delegate_.requestMediaCapturePermission(capture)) {
    case platform::PermissionDecision::Grant:
        webkit_permission_request_allow(request);
        break;
    case platform::PermissionDecision::Deny:
        webkit_permission_request_deny(request);
        break;
    }
    return TRUE;
}

gboolean GtkShellWebView::onRunFileChooser(WebKitWebView*, WebKitFileChooserRequest* request, gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    platform::OpenPanelParameters parameters;
    parameters.allowsMultipleSelection = webkit_file_chooser_request_get_select_multiple(request);
    for (const gchar* const* type = webkit_file_chooser_request_get_mime_types(request); type && *type; ++type)
        parameters.acceptedTypes.emplace_back(*type);
    platform::OpenPanelOptions options = self->delegate_.openPanelOptions(parameters);

    auto keep = GRef<WebKitFileChooserRequest>::retain(request);
    GtkFileChooserAction action = options.canChooseDirectories && !options.canChooseFiles
                                      ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                      : GTK_FILE_CHOOSER_ACTION_OPEN;
    auto chooser = GRef<GtkFileChooserNative>::adopt(
        gtk_file_chooser_native_new(nullptr, self->window_.native(), action, nullptr, nullptr));
    gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser.get()), options.allowsMultipleSelection);
    if (!options.allowedTypes.empty()) {
        GtkFileFilter* filter = gtk_file_filter_new();
        for (const std::string& type : options.allowedTypes)
            gtk_file_filter_add_mime_type(filter, type.c_str());
        gtk_file_chooser_set_filter(GTK_FILE_CHOOSER(chooser.get()), filter);
    }
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser.get()), options.modalForApplication);
    gint response = gtk_native_dialog_run(GTK_NATIVE_DIALOG(chooser.get()));
    if (response != GTK_RESPONSE_ACCEPT) {
        webkit_file_chooser_request_cancel(keep.get());
        return TRUE;
    }
    std::vector<std::string> names;
    GSList* chosen = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(chooser.get()));
    for (GSList* name = chosen; name; name = name->next)
        names.emplace_back(static_cast<const gchar*>(name->data));
    g_slist_free_full(chosen, g_free);
    std::vector<const gchar*> files;
    for (const std::string& name : names)
        files.push_back(name.c_str());
    files.push_back(nullptr);
    webkit_file_chooser_request_select_files(keep.get(), files.data());
    return TRUE;
}

gboolean GtkShellWebView::onScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    platform::ScriptDialogKind kind = platform::ScriptDialogKind::Alert;
    switch (webkit_script_dialog_get_dialog_type(dialog)) {
    case WEBKIT_SCRIPT_DIALOG_ALERT:
        kind = platform::ScriptDialogKind::Alert;
        break;
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
        kind = platform::ScriptDialogKind::Confirm;
        break;
    case WEBKIT_SCRIPT_DIALOG_PROMPT:
        kind = platform::ScriptDialogKind::Prompt;
        break;
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
        kind = platform::ScriptDialogKind::BeforeUnload;
        break;
    }
    platform::ScriptDialogAnswer answer = self->delegate_.runScriptDialog(kind);
    // A shown dialog is the engine's own.
    if (answer.shown)
        return FALSE;
    if (kind == platform::ScriptDialogKind::Confirm || kind == platform::ScriptDialogKind::BeforeUnload)
        webkit_script_dialog_confirm_set_confirmed(dialog, answer.confirmed);
    // No text set is prompt()'s null.
    if (kind == platform::ScriptDialogKind::Prompt && answer.promptText)
        webkit_script_dialog_prompt_set_text(dialog, answer.promptText->c_str());
    return TRUE;
}

void GtkShellWebView::onClose(WebKitWebView*, gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    if (self->delegate_.closesWindowForPage())
        self->window_.performClose();
}

bool GtkShellWebView::allowsDownload(WebKitDownload* download) {
    auto found = liveViews().find(webkit_download_get_web_view(download));
    if (found == liveViews().end())
        return false;
    WebKitURIRequest* request = webkit_download_get_request(download);
    const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
    return found->second->delegate_.allowsDownload(uri ? uri : "");
}

void GtkShellWebView::onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    switch (event) {
    case WEBKIT_LOAD_STARTED:
        self->loadFailed_ = false;
        self->tlsFailureReported_ = false;
        self->provisional_ = true;
        break;
    case WEBKIT_LOAD_COMMITTED:
        self->provisional_ = false;
        self->abandonEarlierTasks();
        self->delegate_.didCommitNavigation(self->currentUrl());
        break;
    case WEBKIT_LOAD_FINISHED:
        self->provisional_ = false;
        // A failed load also ends with "finished" here; it is not reported.
        if (!self->loadFailed_)
            self->delegate_.didFinishNavigation(self->currentUrl());
        break;
    case WEBKIT_LOAD_REDIRECTED:
        break;
    }
}

gboolean GtkShellWebView::onLoadFailed(WebKitWebView*, WebKitLoadEvent event, gchar* uri, GError* error,
                                       gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    self->loadFailed_ = true;
    if (self->tlsFailureReported_)
        return TRUE;
    platform::LoadFailure failure{uri ? uri : "", errorKind(error), error ? error->message : "",
                                  event != WEBKIT_LOAD_COMMITTED};
    self->delegate_.didFailNavigation(failure);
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
    self->delegate_.didFailNavigation(
        platform::LoadFailure{uri ? uri : "", platform::LoadErrorKind::Tls, tlsErrorText(errors), true});
    return TRUE;
}

void GtkShellWebView::onNetworkChanged(GNetworkMonitor*, gboolean available, gpointer data) {
    static_cast<GtkShellWebView*>(data)->delegate_.networkAvailabilityChanged(available);
}

void GtkShellWebView::onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                             gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    // The requests of the page that is gone get no answer.
    self->abandonEarlierTasks();
    const bool shortcutWaiting = bool(self->pendingShortcut_);
    self->delegate_.webContentProcessDidTerminate(terminationReason(reason));
    // A shortcut that waited for the page acts now.
    if (shortcutWaiting)
        self->runPendingShortcutWithoutPage();
}

gboolean GtkShellWebView::onKeyPress(GtkWidget*, GdkEventKey* event, gpointer data) {
    // Runs before the engine sends the key to the page. Only the menu's
    // shortcuts are looked at; every other key goes to the page as before.
    auto* self = static_cast<GtkShellWebView*>(data);
    const std::optional<platform::MenuAction> action = self->window_.shortcutAction(*event);
    if (!action)
        return FALSE;
    if (sameKeyPress(self->pendingShortcut_.get(), event)) {
        // The page gave the key back unhandled: it goes on to the menu.
        self->forgetPendingShortcut();
        return FALSE;
    }
    if (sameKeyPress(self->shortcutRunWithoutPage_.get(), event)) {
        // Given back after it ran without the page: it does not run twice.
        self->shortcutRunWithoutPage_.reset();
        return TRUE;
    }
    const platform::ShortcutRoute route = self->delegate_.routeShortcut(*action);
    if (route.actNow) {
        self->window_.activateShortcut(event);
        return TRUE;
    }
    if (!route.actUnlessAnsweredWithin)
        return FALSE;
    // The page sees the key first. A script the process runs after it
    // answers only once the key was handled: if the answer comes and the key
    // did not come back, the page kept it.
    self->forgetPendingShortcut();
    self->pendingShortcut_.reset(gdk_event_copy(reinterpret_cast<GdkEvent*>(event)));
    self->shortcutTimeout_ = g_timeout_add(guint(route.actUnlessAnsweredWithin->count()), onShortcutUnanswered, self);
    self->pageQuestion_ = GRef<GCancellable>::adopt(g_cancellable_new());
    webkit_web_view_evaluate_javascript(self->view_.get(), "0", -1, nullptr, nullptr, self->pageQuestion_.get(),
                                        onPageAnswered, self);
    return FALSE;
}

void GtkShellWebView::onPageAnswered(GObject* view, GAsyncResult* result, gpointer data) {
    GErrorHolder error;
    GUnique<JSCValue, g_object_unref> value(
        webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, error.out()));
    // Cancelled: the question is no longer asked and `data` may be gone.
    if (error.get() && g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED))
        return;
    static_cast<GtkShellWebView*>(data)->forgetPendingShortcut();
}

gboolean GtkShellWebView::onShortcutUnanswered(gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    // This source ends with this call.
    self->shortcutTimeout_ = 0;
    self->runPendingShortcutWithoutPage();
    return G_SOURCE_REMOVE;
}

void GtkShellWebView::runPendingShortcutWithoutPage() {
    GUnique<GdkEvent, gdk_event_free> event(pendingShortcut_.release());
    forgetPendingShortcut();
    if (!event)
        return;
    shortcutRunWithoutPage_.reset(gdk_event_copy(event.get()));
    delegate_.pageDidNotAnswer();
    // Last: Quit and Close Window may end this object.
    window_.activateShortcut(&event->key);
}

void GtkShellWebView::forgetPendingShortcut() {
    pendingShortcut_.reset();
    if (shortcutTimeout_ != 0) {
        g_source_remove(shortcutTimeout_);
        shortcutTimeout_ = 0;
    }
    if (pageQuestion_) {
        g_cancellable_cancel(pageQuestion_.get());
        pageQuestion_ = {};
    }
}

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
    // offered to the delegate.
    if (number < 2)
        return FALSE;
    std::uint64_t bit = 1ull << number;
    bool down = event->type != GDK_BUTTON_RELEASE;
    if (event->type == GDK_2BUTTON_PRESS || event->type == GDK_3BUTTON_PRESS) {
        // GTK repeats a press it already sent as a double or triple press;
        // the delegate has heard the press itself.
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
    return self->delegate_.otherMouse(mouse) ? TRUE : FALSE;
}

}  // namespace lexora::gtk

namespace lexora::gtk {

namespace {

platform::ContextMenuEntry contextMenuEntryOf(WebKitContextMenuAction action) {
    using E = platform::ContextMenuEntry;
    static const std::map<WebKitContextMenuAction, E> entries{
        {WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK, E::OpenLink},
        {WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW, E::OpenLinkInNewWindow},
        {WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK, E::DownloadLinkedFile},
        {WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD, E::CopyLink},
        {WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW, E::OpenImageInNewWindow},
        {WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_IMAGE_TO_DISK, E::DownloadImage},
        {WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_TO_CLIPBOARD, E::CopyImage},
        {WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_URL_TO_CLIPBOARD, E::CopyImageAddress},
        {WEBKIT_CONTEXT_MENU_ACTION_OPEN_FRAME_IN_NEW_WINDOW, E::OpenFrameInNewWindow},
        {WEBKIT_CONTEXT_MENU_ACTION_OPEN_VIDEO_IN_NEW_WINDOW, E::OpenVideoInNewWindow},
        {WEBKIT_CONTEXT_MENU_ACTION_OPEN_AUDIO_IN_NEW_WINDOW, E::OpenAudioInNewWindow},
        {WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_VIDEO_TO_DISK, E::DownloadVideo},
        {WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_AUDIO_TO_DISK, E::DownloadAudio},
        {WEBKIT_CONTEXT_MENU_ACTION_ENTER_VIDEO_FULLSCREEN, E::EnterVideoFullScreen},
        {WEBKIT_CONTEXT_MENU_ACTION_GO_BACK, E::GoBack},
        {WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD, E::GoForward},
        {WEBKIT_CONTEXT_MENU_ACTION_STOP, E::Stop},
        {WEBKIT_CONTEXT_MENU_ACTION_RELOAD, E::Reload},
        {WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT, E::InspectElement},
    };
    auto found = entries.find(action);
    return found == entries.end() ? E::Other : found->second;
}

guint32 findFlags(const platform::FindOptions& options, platform::FindDirection direction) {
    guint32 flags = 0;
    if (options.caseInsensitive)
        flags |= WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE;
    if (options.wrapAround)
        flags |= WEBKIT_FIND_OPTIONS_WRAP_AROUND;
    if (direction == platform::FindDirection::Backward)
        flags |= WEBKIT_FIND_OPTIONS_BACKWARDS;
    return flags;
}

}  // namespace

GtkShellWebView* GtkShellWebView::forWidget(GtkWidget* widget) {
    if (widget == nullptr || !WEBKIT_IS_WEB_VIEW(widget))
        return nullptr;
    auto found = liveViews().find(WEBKIT_WEB_VIEW(widget));
    return found == liveViews().end() ? nullptr : found->second;
}

void GtkShellWebView::setZoomFactor(double factor) {
    LEXORA_ASSERT_MAIN_THREAD();
    webkit_web_view_set_zoom_level(view_.get(), factor);
}

void GtkShellWebView::buildContainer() {
    container_ = GRef<GtkWidget>::retain(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0));
    g_object_ref_sink(container_.get());
    g_object_unref(container_.get());
    gtk_box_pack_start(GTK_BOX(container_.get()), widget(), TRUE, TRUE, 0);
}

void GtkShellWebView::buildFindBar() {
    if (findBar_)
        return;
    findEntry_ = GRef<GtkWidget>::retain(gtk_search_entry_new());
    gtk_entry_set_width_chars(GTK_ENTRY(findEntry_.get()), 30);
    gtk_entry_set_placeholder_text(GTK_ENTRY(findEntry_.get()), "Find in page");
    findCount_ = gtk_label_new("");
    gtk_widget_set_name(findCount_, "find-match-count");
    GtkWidget* previous = gtk_button_new_from_icon_name("go-up-symbolic", GTK_ICON_SIZE_BUTTON);
    GtkWidget* next = gtk_button_new_from_icon_name("go-down-symbolic", GTK_ICON_SIZE_BUTTON);
    gtk_widget_set_tooltip_text(previous, "Find Previous");
    gtk_widget_set_tooltip_text(next, "Find Next");
    g_signal_connect_swapped(previous, "clicked", G_CALLBACK(onFindPreviousMatch), this);
    g_signal_connect_swapped(next, "clicked", G_CALLBACK(onFindNextMatch), this);

    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    gtk_box_pack_start(GTK_BOX(row), findEntry_.get(), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(row), previous, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(row), next, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(row), findCount_, FALSE, FALSE, 0);
    findBar_ = gtk_search_bar_new();
    gtk_search_bar_set_show_close_button(GTK_SEARCH_BAR(findBar_), TRUE);
    gtk_container_add(GTK_CONTAINER(findBar_), row);
    gtk_search_bar_connect_entry(GTK_SEARCH_BAR(findBar_), GTK_ENTRY(findEntry_.get()));
    gtk_widget_show_all(findBar_);

    // Above the page.
    gtk_box_pack_start(GTK_BOX(container_.get()), findBar_, FALSE, FALSE, 0);
    gtk_box_reorder_child(GTK_BOX(container_.get()), findBar_, 0);

    g_signal_connect(findEntry_.get(), "search-changed", G_CALLBACK(onFindChanged), this);
    g_signal_connect(findEntry_.get(), "key-press-event", G_CALLBACK(onFindKey), this);
    g_signal_connect(findEntry_.get(), "next-match", G_CALLBACK(onFindNextMatch), this);
    g_signal_connect(findEntry_.get(), "previous-match", G_CALLBACK(onFindPreviousMatch), this);
    g_signal_connect(findEntry_.get(), "stop-search", G_CALLBACK(onFindStop), this);
    g_signal_connect(findBar_, "notify::search-mode-enabled",
                     G_CALLBACK(+[](GObject* bar, GParamSpec*, gpointer data) {
                         if (!gtk_search_bar_get_search_mode(GTK_SEARCH_BAR(bar)))
                             static_cast<GtkShellWebView*>(data)->closeFindBar();
                     }),
                     this);
    WebKitFindController* finder = webkit_web_view_get_find_controller(view_.get());
    g_signal_connect(finder, "found-text", G_CALLBACK(onFoundText), this);
    g_signal_connect(finder, "failed-to-find-text", G_CALLBACK(onFailedToFind), this);
}

void GtkShellWebView::showFindBar(const platform::FindOptions& options) {
    LEXORA_ASSERT_MAIN_THREAD();
    buildFindBar();
    findOptions_ = options;
    gtk_search_bar_set_search_mode(GTK_SEARCH_BAR(findBar_), TRUE);
    gtk_widget_grab_focus(findEntry_.get());
    gtk_editable_select_region(GTK_EDITABLE(findEntry_.get()), 0, -1);
    if (gtk_entry_get_text_length(GTK_ENTRY(findEntry_.get())) > 0)
        search();
}

void GtkShellWebView::findAgain(platform::FindDirection direction, const platform::FindOptions& options) {
    LEXORA_ASSERT_MAIN_THREAD();
    buildFindBar();
    const gchar* text = gtk_entry_get_text(GTK_ENTRY(findEntry_.get()));
    if (!gtk_search_bar_get_search_mode(GTK_SEARCH_BAR(findBar_)) || !text || !*text) {
        showFindBar(options);
        return;
    }
    findOptions_ = options;
    WebKitFindController* finder = webkit_web_view_get_find_controller(view_.get());
    const gchar* current = webkit_find_controller_get_search_text(finder);
    // The engine steps only through its current search: a new text (or
    // direction) starts one.
    if (current && g_strcmp0(current, text) == 0 &&
        ((webkit_find_controller_get_options(finder) & WEBKIT_FIND_OPTIONS_BACKWARDS) != 0) ==
            (direction == platform::FindDirection::Backward)) {
        if (direction == platform::FindDirection::Forward)
            webkit_find_controller_search_next(finder);
        else
            webkit_find_controller_search_previous(finder);
        return;
    }
    webkit_find_controller_search(finder, text, findFlags(options, direction), options.maxMatchCount);
}

void GtkShellWebView::search() {
    WebKitFindController* finder = webkit_web_view_get_find_controller(view_.get());
    const gchar* text = gtk_entry_get_text(GTK_ENTRY(findEntry_.get()));
    if (!text || !*text) {
        webkit_find_controller_search_finish(finder);
        gtk_label_set_text(GTK_LABEL(findCount_), "");
        return;
    }
    webkit_find_controller_search(finder, text, findFlags(findOptions_, platform::FindDirection::Forward),
                                  findOptions_.maxMatchCount);
}

void GtkShellWebView::closeFindBar() {
    webkit_find_controller_search_finish(webkit_web_view_get_find_controller(view_.get()));
    gtk_label_set_text(GTK_LABEL(findCount_), "");
    gtk_widget_grab_focus(widget());
}

void GtkShellWebView::onFindChanged(GtkSearchEntry*, gpointer data) { static_cast<GtkShellWebView*>(data)->search(); }

gboolean GtkShellWebView::onFindKey(GtkWidget*, GdkEventKey* event, gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    if (event->keyval != GDK_KEY_Return && event->keyval != GDK_KEY_KP_Enter && event->keyval != GDK_KEY_ISO_Enter)
        return FALSE;
    self->delegate_.performPageCommand((event->state & GDK_SHIFT_MASK) ? platform::PageCommand::FindPrevious
                                                                       : platform::PageCommand::FindNext);
    return TRUE;
}

void GtkShellWebView::onFindNextMatch(GtkSearchEntry*, gpointer data) {
    static_cast<GtkShellWebView*>(data)->delegate_.performPageCommand(platform::PageCommand::FindNext);
}

void GtkShellWebView::onFindPreviousMatch(GtkSearchEntry*, gpointer data) {
    static_cast<GtkShellWebView*>(data)->delegate_.performPageCommand(platform::PageCommand::FindPrevious);
}

void GtkShellWebView::onFindStop(GtkSearchEntry*, gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    gtk_search_bar_set_search_mode(GTK_SEARCH_BAR(self->findBar_), FALSE);
}

void GtkShellWebView::onFoundText(WebKitFindController*, guint matches, gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    gtk_label_set_text(GTK_LABEL(self->findCount_), self->delegate_.findMatchCountText(matches).c_str());
}

void GtkShellWebView::onFailedToFind(WebKitFindController*, gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    gtk_label_set_text(GTK_LABEL(self->findCount_), self->delegate_.findMatchCountText(0).c_str());
}

void GtkShellWebView::printPage() {
    LEXORA_ASSERT_MAIN_THREAD();
    auto operation = GRef<WebKitPrintOperation>::adopt(webkit_print_operation_new(view_.get()));
    // Modal to the window; a cancelled dialog prints nothing.
    webkit_print_operation_run_dialog(operation.get(), window_.native());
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
        self->delegate_.performPageCommand(steps > 0 ? platform::PageCommand::ZoomIn : platform::PageCommand::ZoomOut);
    // Ctrl+wheel zooms; the page does not scroll.
    return TRUE;
}

gboolean GtkShellWebView::onContextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult* hit,
                                        gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    // Open Link is the user's choice, as a click on the link is; the
    // engine's own entry navigates without a user gesture, so the answer for
    // a click decides it here.
    std::optional<platform::NavigationPolicy> linkPolicy;
    const gchar* link = webkit_hit_test_result_context_is_link(hit) ? webkit_hit_test_result_get_link_uri(hit) : nullptr;
    if (link)
        linkPolicy = self->delegate_.decidePolicyForNavigationAction({link, false, true, true});
    std::vector<WebKitContextMenuItem*> refused;
    WebKitContextMenuItem* openLink = nullptr;
    for (GList* entry = webkit_context_menu_get_items(menu); entry; entry = entry->next) {
        auto* item = static_cast<WebKitContextMenuItem*>(entry->data);
        if (webkit_context_menu_item_is_separator(item))
            continue;
        WebKitContextMenuAction action = webkit_context_menu_item_get_stock_action(item);
        bool deadLink = action == WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK && linkPolicy == platform::NavigationPolicy::Cancel;
        if (deadLink || !self->delegate_.keepsContextMenuEntry(contextMenuEntryOf(action)))
            refused.push_back(item);
        else if (action == WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK)
            openLink = item;
    }
    for (WebKitContextMenuItem* item : refused)
        webkit_context_menu_remove(menu, item);
    if (openLink && linkPolicy == platform::NavigationPolicy::OpenExternally) {
        // The same entry, handing the link to the desktop.
        auto action = GRef<GSimpleAction>::adopt(g_simple_action_new("open-link-on-desktop", nullptr));
        g_signal_connect_data(
            action.get(), "activate",
            G_CALLBACK(+[](GSimpleAction*, GVariant*, gpointer uri) {
                GErrorHolder error;
                gtk_show_uri_on_window(nullptr, static_cast<const gchar*>(uri), GDK_CURRENT_TIME, error.out());
            }),
            g_strdup(link), [](gpointer uri, GClosure*) { g_free(uri); }, GConnectFlags(0));
        gint position = g_list_index(webkit_context_menu_get_items(menu), openLink);
        webkit_context_menu_insert(menu, webkit_context_menu_item_new_from_gaction(G_ACTION(action.get()), "_Open Link", nullptr),
                                   position);
        webkit_context_menu_remove(menu, openLink);
    }
    // No separator at either end or next to another.
    std::vector<WebKitContextMenuItem*> kept;
    std::vector<WebKitContextMenuItem*> loose;
    for (GList* entry = webkit_context_menu_get_items(menu); entry; entry = entry->next) {
        auto* item = static_cast<WebKitContextMenuItem*>(entry->data);
        bool separator = webkit_context_menu_item_is_separator(item);
        if (separator && (kept.empty() || webkit_context_menu_item_is_separator(kept.back())))
            loose.push_back(item);
        else
            kept.push_back(item);
    }
    while (!kept.empty() && webkit_context_menu_item_is_separator(kept.back())) {
        loose.push_back(kept.back());
        kept.pop_back();
    }
    for (WebKitContextMenuItem* item : loose)
        webkit_context_menu_remove(menu, item);
    // Nothing left: no menu at all.
    return webkit_context_menu_get_n_items(menu) == 0 ? TRUE : FALSE;
}

}  // namespace lexora::gtk
