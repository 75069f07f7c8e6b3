// The engine's policy decisions (navigations, new-window actions and
// responses) and window.open, each answered by the navigation client (which
// launches what goes to the desktop itself).

#include "shell/gtk/gtk_shell_web_view.h"

#include <libsoup/soup.h>

namespace lexora::gtk {

gboolean GtkShellWebView::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                         WebKitPolicyDecisionType type, gpointer data) {
    auto* self = static_cast<GtkShellWebView*>(data);
    auto apply = [decision](platform::NavigationPolicy policy) {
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
        // The context menu's Open Link, as the user chose it.
        request.origin = self->takeOpenLinkOrigin(request.url);
        if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
            // A link or form aimed at a new window: no new view is made.
            webkit_policy_decision_ignore(decision);
            self->navigation_.decideNewWindow(request);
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
    self->navigation_.decideNewWindow(request);
    return nullptr;
}

platform::NavigationOrigin GtkShellWebView::takeOpenLinkOrigin(const std::string& url) {
    if (chosenOpenLink_->link.empty() || chosenOpenLink_->link != url)
        return platform::NavigationOrigin::Page;
    const platform::NavigationOrigin origin = chosenOpenLink_->origin;
    *chosenOpenLink_ = ChosenLink{};
    return origin;
}

}  // namespace lexora::gtk
