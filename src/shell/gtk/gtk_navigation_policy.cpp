// The engine's policy decisions (navigations, new-window actions and
// responses) and window.open, each answered by the navigation client.

#include "shell/gtk/gtk_shell_web_view.h"

#include <libsoup/soup.h>

#include "shell/gtk/gtk_shell_window.h"

namespace lexora::gtk {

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
            // No application for the scheme: the core tells the user. (The
            // toolkit's launch may "succeed" without one, through a file
            // handler of the address's guessed type.)
            GOwned<gchar> scheme(g_uri_parse_scheme(uri.get()));
            GUnique<GAppInfo, g_object_unref> handler(scheme.get() ? g_app_info_get_default_for_uri_scheme(scheme.get())
                                                             : nullptr);
            GErrorHolder error;
            if (!handler || !gtk_show_uri_on_window(self->window_.native(), uri.get(), GDK_CURRENT_TIME, error.out()))
                self->navigation_.desktopLaunchFailed(uri.get());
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
            // A link or form aimed at a new window: no new view is made.
            request.origin = self->takeOpenLinkOrigin(request.url);
            switch (self->navigation_.decideNewWindow(request)) {
            case platform::NewWindowAction::Drop:
                webkit_policy_decision_ignore(decision);
                break;
            case platform::NewWindowAction::OpenOnDesktop:
                apply(platform::NavigationPolicy::OpenExternally);
                break;
            }
            return TRUE;
        }
        apply(self->navigation_.decidePolicyForNavigationAction(request));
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
        apply(self->navigation_.decidePolicyForNavigationResponse(facts));
        return TRUE;
    }
    default:
        return FALSE;
    }
}

GtkWidget* GtkShellWebView::onCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    platform::NavigationAction request{uri ? uri : "", false, true,
                                       bool(webkit_navigation_action_is_user_gesture(action))};
    // The context menu's Open Link on a link aimed at a new window asks for
    // the new view directly.
    request.origin = self->takeOpenLinkOrigin(request.url);
    // No second web view is made: window.open gets null.
    if (self->navigation_.decideNewWindow(request) == platform::NewWindowAction::OpenOnDesktop) {
        GErrorHolder error;
        gtk_show_uri_on_window(self->window_.native(), request.url.c_str(), GDK_CURRENT_TIME, error.out());
    }
    return nullptr;
}

platform::NavigationOrigin GtkShellWebView::takeOpenLinkOrigin(const std::string& url) {
    if (chosenOpenLink_->empty() || *chosenOpenLink_ != url)
        return platform::NavigationOrigin::Page;
    chosenOpenLink_->clear();
    return platform::NavigationOrigin::OpenLinkEntry;
}

}  // namespace lexora::gtk
