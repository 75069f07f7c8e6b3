// The engine's policy decisions (navigations, new-window actions and
// responses) and window.open, each answered by the delegate.

#include "shell/gtk/gtk_shell_web_view.h"

#include <libsoup/soup.h>

#include "base/programming_error.h"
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

}  // namespace lexora::gtk
