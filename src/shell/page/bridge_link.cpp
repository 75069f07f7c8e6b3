#include "shell/page/bridge_link.h"

#include <atomic>
#include <optional>
#include <set>
#include <vector>

#include "base/main_thread.h"
#include "shell/page/recovery_page.h"

namespace lexora::shell {

// Every member is used on the main thread only (answers from other threads
// are posted there first), so it needs no lock.
struct BridgeLink::Link {
    // Null once the web view is gone.
    platform::WebView* view = nullptr;
    // Tasks the engine still wants an answer for.
    std::set<std::uint64_t> runningTasks;
    // Open until the first navigation commits.
    bool queueOpen = true;
    std::vector<std::string> queuedScripts;
    // Counts the ends of the content process: an answer for a page of an
    // earlier process is never evaluated in the page that replaced it.
    std::uint64_t process = 0;

    // Main thread. A script for the page of an earlier process is dropped.
    void evaluate(std::string script, std::optional<std::uint64_t> forProcess = std::nullopt) {
        LEXORA_ASSERT_MAIN_THREAD();
        if (view == nullptr || (forProcess && *forProcess != process))
            return;
        if (queueOpen) {
            queuedScripts.push_back(std::move(script));
            return;
        }
        view->evaluateJavaScript(script);
    }

    // Main thread: gives up a running task (the engine then frees it).
    void release(std::uint64_t taskId) {
        LEXORA_ASSERT_MAIN_THREAD();
        if (view == nullptr || runningTasks.erase(taskId) == 0)
            return;
        view->releaseSchemeTask(taskId);
    }

    // Main thread: answers a running task once.
    void respond(std::uint64_t taskId, const platform::SchemeResponse& response) {
        LEXORA_ASSERT_MAIN_THREAD();
        if (view == nullptr || runningTasks.erase(taskId) == 0)
            return;
        view->respondToSchemeTask(taskId, response);
    }
};

namespace {

// Shared by the copies of one responder. When the last copy goes and none
// was called, the request will never be answered (a request with a wrong
// invoke key, for one): it is released at once instead of waiting for its
// document to go.
struct Unanswered {
    EventLoopProxy proxy;
    std::weak_ptr<BridgeLink::Link> link;
    std::uint64_t taskId;
    std::atomic<bool> answered{false};

    Unanswered(EventLoopProxy loopProxy, std::weak_ptr<BridgeLink::Link> hostLink, std::uint64_t task)
        : proxy(std::move(loopProxy)), link(std::move(hostLink)), taskId(task) {}
    Unanswered(const Unanswered&) = delete;
    Unanswered& operator=(const Unanswered&) = delete;
    ~Unanswered() {
        if (answered.load())
            return;
        proxy.runOnMainThread([link = std::move(link), taskId = taskId] {
            if (const auto alive = link.lock())
                alive->release(taskId);
        });
    }
};

}  // namespace

BridgeLink::BridgeLink(EventLoopProxy proxy, const PendingWebView& pending)
    : proxy_(std::move(proxy)),
      pending_(pending),
      link_(std::make_shared<Link>()),
      messageErrors_(MessageErrorsTimer, [this] { flushMessageErrors(); }),
      documentKeys_(pending.label, pending.documentKeys, pending.documentScripts) {}

void BridgeLink::attach(platform::WebView* view) {
    link_->view = view;
    documentKeys_.attach(view);
    if (view != nullptr)
        return;
    messageErrors_.cancel();
    link_->runningTasks.clear();
    link_->queuedScripts.clear();
}

void BridgeLink::evaluateScript(std::string script) { link_->evaluate(std::move(script)); }

std::function<void(std::string)> BridgeLink::scriptEvaluator() const {
    LEXORA_ASSERT_MAIN_THREAD();
    const std::uint64_t process = link_->process;
    return [proxy = proxy_, weak = std::weak_ptr<Link>(link_), process](std::string script) {
        proxy.runOnMainThread([weak, process, script = std::move(script)]() mutable {
            if (const auto link = weak.lock())
                link->evaluate(std::move(script), process);
        });
    };
}

void BridgeLink::siteCommitted() {
    if (!link_->queueOpen)
        return;
    link_->queueOpen = false;
    std::vector<std::string> queued;
    queued.swap(link_->queuedScripts);
    if (link_->view == nullptr)
        return;
    for (const auto& script : queued)
        link_->view->evaluateJavaScript(script);
}

void BridgeLink::contentProcessEnded() { ++link_->process; }

SchemeResponder BridgeLink::responderFor(std::uint64_t taskId) const {
    // One-shot: the link forgets the task with the first answer.
    auto unanswered = std::make_shared<Unanswered>(proxy_, std::weak_ptr<Link>(link_), taskId);
    return [unanswered](platform::SchemeResponse response) {
        unanswered->answered.store(true);
        unanswered->proxy.runOnMainThread([weak = unanswered->link, taskId = unanswered->taskId,
                                           response = std::move(response)] {
            if (const auto link = weak.lock())
                link->respond(taskId, response);
        });
    };
}

void BridgeLink::startUrlSchemeTask(std::uint64_t taskId, const std::string& scheme,
                                    Result<platform::SchemeRequest> request) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (link_->view == nullptr)
        return;
    link_->runningTasks.insert(taskId);
    if (link_->runningTasks.size() > MaxUnansweredSchemeTasks)
        link_->release(*link_->runningTasks.begin());
    const SchemeHandler* handler = pending_.schemes.find(scheme);
    if (!request.ok() || handler == nullptr || !*handler) {
        // A request that cannot be built (or a scheme nobody answers) gets
        // 404 with no header fields and no body, at once.
        link_->respond(taskId, platform::SchemeResponse{404, {}, {}});
        return;
    }
    (*handler)(pending_.label, request.value(), responderFor(taskId));
}

void BridgeLink::stopUrlSchemeTask(std::uint64_t taskId) {
    LEXORA_ASSERT_MAIN_THREAD();
    link_->runningTasks.erase(taskId);
}

void BridgeLink::didReceiveScriptMessage(const std::string& handlerName, const std::optional<std::string>& body,
                                         const std::string& frameUrl, platform::MessageFrame frame) {
    LEXORA_ASSERT_MAIN_THREAD();
    // The bridge's scripts run in the main frame only; another frame can
    // reach the handler but has no business with it. Where the engine does
    // not say which frame posted, the invoke key, which no other frame is
    // given, is what keeps frames out.
    if (frame == platform::MessageFrame::Other)
        return;
    // Only the restore script of the application's own world posts here.
    if (handlerName == pending_.configuration.applicationMessageHandlerName) {
        if (body && !isOwnPageUrl(frameUrl))
            documentKeys_.restored(*body);
        return;
    }
    if (handlerName != MessageHandlerName || !body || !pending_.messageHandler || isOwnPageUrl(frameUrl))
        return;
    pending_.messageHandler(pending_.label, frameUrl, std::string_view(*body), scriptEvaluator());
    flushMessageErrors();
}

void BridgeLink::didReceiveOversizedScriptMessage(const std::string& handlerName, const std::string& frameUrl,
                                                  platform::MessageFrame frame) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (frame == platform::MessageFrame::Other)
        return;
    if (handlerName != MessageHandlerName || !pending_.messageHandler || isOwnPageUrl(frameUrl))
        return;
    pending_.messageHandler(pending_.label, frameUrl, std::nullopt, scriptEvaluator());
    flushMessageErrors();
}

// One timer at a time, started by the first message after which a count
// waits: a flood posts far more often than the timer could be restarted.
void BridgeLink::flushMessageErrors() {
    if (!pending_.messageErrorsFlush || messageErrors_.running())
        return;
    // On the main thread, as every message and timer is.
    const auto delay =
        pending_.messageErrorsFlush(pending_.label, [this](std::string script) { evaluateScript(std::move(script)); });
    if (delay)
        messageErrors_.start(link_->view, *delay);
}

}  // namespace lexora::shell
