#pragma once
// The bridge's way in and out of one web view's page: the requests of the
// application's schemes, the posts on the message channel, and the scripts
// the core evaluates in the page (queued until the first commit).

#include <functional>
#include <memory>
#include <string>

#include "shell/event_loop_proxy.h"
#include "shell/page/document_key_rotation.h"
#include "shell/page/page_timer.h"
#include "shell/page/web_view_preparation.h"
#include "shell/platform/web_view_clients.h"

namespace lexora::shell {

// Scheme requests a web view may have unanswered at once. Every command of
// this application answers at once and a request that will never be answered
// is released as soon as that is known, so only a page's burst comes near it;
// beyond it the oldest is released, so that a page cannot make the engine
// hold requests without bound.
inline constexpr std::size_t MaxUnansweredSchemeTasks = 256;

class BridgeLink final : public platform::SchemeClient {
public:
    // The name of the timer that writes the message channel's held-back
    // error count.
    static constexpr const char* MessageErrorsTimer = "message channel errors";

    // The pending web view outlives this object.
    BridgeLink(EventLoopProxy proxy, const PendingWebView& pending);
    BridgeLink(const BridgeLink&) = delete;
    BridgeLink& operator=(const BridgeLink&) = delete;

    // The native web view; null once it is gone (nothing reaches it after).
    void attach(platform::WebView* view);

    // Main thread: evaluates the script in the main frame; before the first
    // commit it is queued and evaluated then, in order.
    void evaluateScript(std::string script);
    // Any thread: the same, posted to the main thread when needed; dropped
    // once the web view is gone, or once the page's content process ended.
    std::function<void(std::string)> scriptEvaluator() const;
    // A page of the site committed: the queued scripts run, once.
    void siteCommitted();
    // The content process ended: scripts meant for its page are dropped.
    void contentProcessEnded();
    // Main thread, from inside the decision of a main-frame navigation to
    // url that the core allows: its document gets an invoke key of its own.
    void mainFrameNavigationAllowed(const std::string& url) { documentKeys_.navigationAllowed(url); }
    // Main thread: a main-frame document committed at url (a page of the
    // site or not).
    void documentCommitted(const std::string& url) { documentKeys_.committed(url); }

    // platform::SchemeClient
    void startUrlSchemeTask(std::uint64_t taskId, const std::string& scheme,
                            Result<platform::SchemeRequest> request) override;
    void stopUrlSchemeTask(std::uint64_t taskId) override;
    void didReceiveScriptMessage(const std::string& handlerName, const std::optional<std::string>& body,
                                 const std::string& frameUrl, platform::MessageFrame frame) override;
    void didReceiveOversizedScriptMessage(const std::string& handlerName, const std::string& frameUrl,
                                          platform::MessageFrame frame) override;

    // What outlives this object and the native web view: running scheme
    // tasks and the pending-script queue (main thread only).
    struct Link;

private:
    SchemeResponder responderFor(std::uint64_t taskId) const;
    // Writes the message channel's held-back error count once it is due.
    void flushMessageErrors();

    EventLoopProxy proxy_;
    const PendingWebView& pending_;
    std::shared_ptr<Link> link_;
    PageTimer messageErrors_;
    DocumentKeyRotation documentKeys_;
};

}  // namespace lexora::shell
