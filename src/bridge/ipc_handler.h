#pragma once
// The native end of the bridge: answers the `ipc` request scheme and the
// `ipc` script message handler of a web view.
//
// Threat model. Everything that arrives here is written by the page, and the
// page is whatever site the web view shows: the LMS site, or any site the user
// navigated to, each of which may send any bytes in any header, path or body.
// So, in this order: the web view must still exist; the request must decode
// completely (anything malformed is answered 500 or a console error, never
// guessed at; on the request scheme the header fields first, and the payload
// field only after the key has passed; no request's HTTP body is ever read);
// the invoke key, which only the injected request script knows,
// must match (compared in constant time; a mismatch is dropped without an
// answer and logged without either key); the access authority must allow
// every "plugin:" command; and only then is a command looked up, where
// anything unknown is refused explicitly. Nothing here trusts the Origin
// header or the page URL for more than the local/remote classification.

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/command_router.h"
#include "bridge/document_keys.h"
#include "bridge/ipc_context.h"
#include "bridge/log_rate_limit.h"
#include "base/web_values.h"

namespace lexora::bridge {

class IpcHandler {
public:
    explicit IpcHandler(IpcContext context);
    IpcHandler(const IpcHandler&) = delete;
    IpcHandler& operator=(const IpcHandler&) = delete;

    // A request on the `ipc` scheme from the web view with that label. The
    // responder is called exactly once, or never for a wrong invoke key.
    void handleSchemeRequest(const std::string& webviewLabel, const SchemeRequest& request,
                             std::function<void(SchemeResponse)> responder) const;

    // A string posted to the `ipc` script message handler by the document at
    // pageUrl; text is absent for a string the backend found longer than
    // kMaxRequestBodyBytes by its length and did not copy. evaluate runs a
    // script in the page: the runCallback reply, or console.error for a
    // message that does not decode. Those errors are rate-limited per web
    // view: up to kMessageErrorsPerSecond a second get their own, the rest
    // are counted, and the count is reported in one console error
    // (messageErrorsSummary) with the first error after the second is over.
    void handleScriptMessage(const std::string& webviewLabel, const std::string& pageUrl,
                             std::optional<std::string_view> text,
                             std::function<void(std::string script)> evaluate) const;

    // Writes the count of malformed-message errors of a second that is over
    // (the flood stopped before another malformed message came) and says how
    // long until the next count is due; absent when no count is waiting.
    // Called after each posted message and when that time has come.
    std::optional<std::chrono::milliseconds> flushMessageErrors(
        const std::string& webviewLabel, const std::function<void(std::string script)>& evaluate) const;

    const IpcContext& context() const { return context_; }
    // The invoke keys of each web view's documents, which the key check
    // accepts; the web view tells it of installs, commits and restores.
    DocumentKeyTable& documentKeys() { return documentKeys_; }
    const DocumentKeyTable& documentKeys() const { return documentKeys_; }

    static constexpr std::size_t kMessageErrorsPerSecond = 20;

private:
    void reportMessageError(const std::string& webviewLabel, const std::string& text,
                            const std::function<void(std::string script)>& evaluate) const;

    IpcContext context_;
    DocumentKeyTable documentKeys_;
    CommandRouter router_;
    // Per web view label. Main thread only (messages and the flush arrive
    // there): no lock.
    mutable std::map<std::string, LogRateLimit> messageErrors_;
};

// The console error of the malformed messages of one second that got none of
// their own: "JSON error: 980 more malformed messages within 1 s (not
// reported one by one)".
std::string messageErrorsSummary(std::size_t count);

// The 200 response for a reply; exposed for the channel and for tests.
SchemeResponse schemeResponseFor(const BridgeReply& reply);

}  // namespace lexora::bridge
