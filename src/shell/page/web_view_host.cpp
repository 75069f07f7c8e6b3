#include "shell/page/web_view_host.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "base/main_thread.h"
#include "shell/page/back_forward_script.h"
#include "shell/page/recovery_page.h"
#include "shell/page/find_in_page.h"
#include "shell/page/page_zoom.h"

namespace lexora::shell {

struct WebViewHost::Link {
    std::mutex mutex;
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
        platform::WebView* target = nullptr;
        {
            std::lock_guard lock(mutex);
            if (view == nullptr || (forProcess && *forProcess != process))
                return;
            if (queueOpen) {
                queuedScripts.push_back(std::move(script));
                return;
            }
            target = view;
        }
        target->evaluateJavaScript(script);
    }

    // Main thread: gives up a running task (the engine then frees it).
    void release(std::uint64_t taskId) {
        platform::WebView* target = nullptr;
        {
            std::lock_guard lock(mutex);
            if (view == nullptr || runningTasks.erase(taskId) == 0)
                return;
            target = view;
        }
        target->releaseSchemeTask(taskId);
    }

    // Main thread: answers a running task once.
    void respond(std::uint64_t taskId, const platform::SchemeResponse& response) {
        platform::WebView* target = nullptr;
        {
            std::lock_guard lock(mutex);
            if (view == nullptr || runningTasks.erase(taskId) == 0)
                return;
            target = view;
        }
        target->respondToSchemeTask(taskId, response);
    }
};

WebViewHost::WebViewHost(EventLoopProxy proxy, PendingWebView pending)
    : proxy_(std::move(proxy)),
      pending_(std::move(pending)),
      link_(std::make_shared<Link>()),
      recovery_(pending_.productName, pending_.windowOrigin) {}

WebViewHost::~WebViewHost() {
    recovery_.attach(nullptr);
    std::lock_guard lock(link_->mutex);
    link_->view = nullptr;
    link_->runningTasks.clear();
    link_->queuedScripts.clear();
}

void WebViewHost::attach(std::unique_ptr<platform::WebView> view) {
    view_ = std::move(view);
    recovery_.attach(view_.get());
    std::lock_guard lock(link_->mutex);
    link_->view = view_.get();
}

void WebViewHost::evaluateScript(std::string script) { link_->evaluate(std::move(script)); }

std::function<void(std::string)> WebViewHost::scriptEvaluator() const {
    std::uint64_t process = 0;
    {
        std::lock_guard lock(link_->mutex);
        process = link_->process;
    }
    return [proxy = proxy_, weak = std::weak_ptr<Link>(link_), process](std::string script) {
        proxy.runOnMainThread([weak, process, script = std::move(script)]() mutable {
            if (const auto link = weak.lock())
                link->evaluate(std::move(script), process);
        });
    };
}

namespace {

// Shared by the copies of one responder. When the last copy goes and none
// was called, the request will never be answered (a request with a wrong
// invoke key, for one): it is released at once instead of waiting for its
// document to go.
struct Unanswered {
    EventLoopProxy proxy;
    std::weak_ptr<WebViewHost::Link> link;
    std::uint64_t taskId;
    std::atomic<bool> answered{false};

    Unanswered(EventLoopProxy loopProxy, std::weak_ptr<WebViewHost::Link> hostLink, std::uint64_t task)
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

SchemeResponder WebViewHost::responderFor(std::uint64_t taskId) const {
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

platform::NavigationPolicy WebViewHost::decidePolicyForNavigationAction(const platform::NavigationAction& action) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!action.shouldPerformDownload) {
        if (const auto bySchemes = navigationSchemePolicy(action, pending_.configuration.urlSchemes))
            return *bySchemes;
    }
    return navigationActionPolicy(action, pending_.policies.downloads, [this](const Url& url) {
        for (const auto& check : pending_.navigationChecks) {
            if (check && !check(url))
                return false;
        }
        return true;
    });
}

platform::NavigationPolicy WebViewHost::decidePolicyForNavigationResponse(
    const platform::NavigationResponse& response) {
    LEXORA_ASSERT_MAIN_THREAD();
    return navigationResponsePolicy(response, pending_.policies.downloads);
}

bool WebViewHost::createWebViewForNewWindow(const platform::NavigationAction& action) {
    LEXORA_ASSERT_MAIN_THREAD();
    return opensNewWindow(action);
}

platform::PermissionDecision WebViewHost::requestMediaCapturePermission(
    const platform::MediaCaptureRequest& request) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!pending_.policies.siteUrl)
        return platform::PermissionDecision::Deny;
    return mediaCapturePolicy(request, *pending_.policies.siteUrl);
}

platform::OpenPanelOptions WebViewHost::openPanelOptions(const platform::OpenPanelParameters& parameters) {
    LEXORA_ASSERT_MAIN_THREAD();
    return openPanelPolicy(parameters);
}

bool WebViewHost::allowsDownload(const std::string&) {
    LEXORA_ASSERT_MAIN_THREAD();
    return shell::allowsDownload(pending_.policies.downloads);
}

// The page cannot close its window.
bool WebViewHost::closesWindowForPage() {
    LEXORA_ASSERT_MAIN_THREAD();
    return false;
}

void WebViewHost::reportPageLoad(const std::string& url, PageLoadPhase phase) {
    for (const auto& hook : pending_.pageLoadHooks) {
        if (hook)
            hook(pending_.label, url, phase);
    }
}

void WebViewHost::didCommitNavigation(const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    recovery_.didCommit(url);
    // The application's own pages are not the site's: no hook hears of
    // them, and scripts meant for the site wait for it.
    if (isOwnPageUrl(url))
        return;
    reportPageLoad(url, PageLoadPhase::Started);
    std::vector<std::string> queued;
    platform::WebView* target = nullptr;
    {
        std::lock_guard lock(link_->mutex);
        if (!link_->queueOpen)
            return;
        link_->queueOpen = false;
        queued.swap(link_->queuedScripts);
        target = link_->view;
    }
    if (target == nullptr)
        return;
    for (const auto& script : queued)
        target->evaluateJavaScript(script);
}

void WebViewHost::didFinishNavigation(const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!isOwnPageUrl(url))
        reportPageLoad(url, PageLoadPhase::Finished);
}

void WebViewHost::webContentProcessDidTerminate(platform::TerminationReason reason) {
    LEXORA_ASSERT_MAIN_THREAD();
    {
        std::lock_guard lock(link_->mutex);
        ++link_->process;
    }
    recovery_.processTerminated(reason);
}

void WebViewHost::didFailNavigation(const platform::LoadFailure& failure) {
    LEXORA_ASSERT_MAIN_THREAD();
    recovery_.didFail(failure);
}

void WebViewHost::networkAvailabilityChanged(bool available) {
    LEXORA_ASSERT_MAIN_THREAD();
    recovery_.networkAvailabilityChanged(available);
}

void WebViewHost::timerFired(std::uint64_t timerId) {
    LEXORA_ASSERT_MAIN_THREAD();
    recovery_.timerFired(timerId);
}

platform::ShortcutRoute WebViewHost::routeShortcut(platform::MenuAction action) {
    LEXORA_ASSERT_MAIN_THREAD();
    return recovery_.routeShortcut(action);
}

void WebViewHost::pageDidNotAnswer() {
    LEXORA_ASSERT_MAIN_THREAD();
    recovery_.pageDidNotAnswer();
}

void WebViewHost::startUrlSchemeTask(std::uint64_t taskId, const std::string& scheme,
                                     Result<platform::SchemeRequest> request) {
    LEXORA_ASSERT_MAIN_THREAD();
    std::optional<std::uint64_t> oldest;
    {
        std::lock_guard lock(link_->mutex);
        if (link_->view == nullptr)
            return;
        link_->runningTasks.insert(taskId);
        if (link_->runningTasks.size() > MaxUnansweredSchemeTasks)
            oldest = *link_->runningTasks.begin();
    }
    if (oldest)
        link_->release(*oldest);
    const SchemeHandler* handler = pending_.schemes.find(scheme);
    if (!request.ok() || handler == nullptr || !*handler) {
        // A request that cannot be built (or a scheme nobody answers) gets
        // 404 with no header fields and no body, at once.
        link_->respond(taskId, platform::SchemeResponse{404, {}, {}});
        return;
    }
    (*handler)(pending_.label, request.value(), responderFor(taskId));
}

void WebViewHost::stopUrlSchemeTask(std::uint64_t taskId) {
    LEXORA_ASSERT_MAIN_THREAD();
    std::lock_guard lock(link_->mutex);
    link_->runningTasks.erase(taskId);
}

void WebViewHost::didReceiveScriptMessage(const std::string& handlerName, const std::optional<std::string>& body,
                                          const std::string& frameUrl, platform::MessageFrame frame) {
    LEXORA_ASSERT_MAIN_THREAD();
    // The bridge's scripts run in the main frame only; another frame can
    // reach the handler but has no business with it. Where the engine does
    // not say which frame posted, the invoke key, which no other frame is
    // given, is what keeps frames out.
    if (frame == platform::MessageFrame::Other)
        return;
    if (handlerName != MessageHandlerName || !body || !pending_.messageHandler || isOwnPageUrl(frameUrl))
        return;
    pending_.messageHandler(pending_.label, frameUrl, *body, scriptEvaluator());
}

platform::DragOperation WebViewHost::draggingEntered(const std::vector<std::string>& paths,
                                                     platform::DragPosition position) {
    LEXORA_ASSERT_MAIN_THREAD();
    proxy_.postWindowEvent(pending_.windowLabel, window_event::DragDrop{drag_drop::Enter{paths, position}});
    return platform::DragOperation::Copy;
}

platform::DragOperation WebViewHost::draggingUpdated(platform::DragPosition position) {
    LEXORA_ASSERT_MAIN_THREAD();
    proxy_.postWindowEvent(pending_.windowLabel, window_event::DragDrop{drag_drop::Over{position}});
    return platform::DragOperation::Copy;
}

bool WebViewHost::performDragOperation(const std::vector<std::string>& paths, platform::DragPosition position) {
    LEXORA_ASSERT_MAIN_THREAD();
    proxy_.postWindowEvent(pending_.windowLabel, window_event::DragDrop{drag_drop::Drop{paths, position}});
    return true;
}

void WebViewHost::draggingExited() {
    LEXORA_ASSERT_MAIN_THREAD();
    proxy_.postWindowEvent(pending_.windowLabel, window_event::DragDrop{drag_drop::Leave{}});
}

platform::DragOperation WebViewHost::adjustEngineDragOperation(platform::DragOperation engineAnswer) {
    LEXORA_ASSERT_MAIN_THREAD();
    return engineDragOperation(engineAnswer);
}

bool WebViewHost::otherMouse(const platform::MouseButtonEvent& event) {
    LEXORA_ASSERT_MAIN_THREAD();
    const auto script = backForwardScript(event);
    if (!script)
        return false;
    // At once, not through the pending-script queue.
    if (view_)
        view_->evaluateJavaScript(*script);
    return true;
}

bool WebViewHost::acceptsFirstMouse() {
    LEXORA_ASSERT_MAIN_THREAD();
    return pending_.policies.acceptFirstMouse;
}

platform::ScriptDialogAnswer WebViewHost::runScriptDialog(platform::ScriptDialogKind kind) {
    LEXORA_ASSERT_MAIN_THREAD();
    return scriptDialogPolicy(kind);
}

}  // namespace lexora::shell

namespace lexora::shell {

void WebViewHost::performPageCommand(platform::PageCommand command) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!view_)
        return;
    switch (command) {
    case platform::PageCommand::ActualSize:
    case platform::PageCommand::ZoomIn:
    case platform::PageCommand::ZoomOut:
        zoomFactor_ = zoomAfter(command, zoomFactor_);
        view_->setZoomFactor(zoomFactor_);
        return;
    case platform::PageCommand::Find:
        view_->showFindBar(findOptions());
        return;
    case platform::PageCommand::FindNext:
        view_->findAgain(platform::FindDirection::Forward, findOptions());
        return;
    case platform::PageCommand::FindPrevious:
        view_->findAgain(platform::FindDirection::Backward, findOptions());
        return;
    case platform::PageCommand::Print:
        view_->printPage();
        return;
    case platform::PageCommand::Reload:
        recovery_.reload(platform::CachePolicy::Use);
        return;
    case platform::PageCommand::ReloadIgnoringCache:
        recovery_.reload(platform::CachePolicy::Ignore);
        return;
    }
}

bool WebViewHost::keepsContextMenuEntry(platform::ContextMenuEntry entry) {
    LEXORA_ASSERT_MAIN_THREAD();
    // The engine's Reload of an own page would load its address, which
    // serves nothing: the menu's Reload (which tries the site again) stays.
    if (entry == platform::ContextMenuEntry::Reload && recovery_.showing() != PageRecovery::Showing::Site)
        return false;
    return contextMenuEntryKept(entry);
}

std::string WebViewHost::findMatchCountText(std::uint32_t matches) {
    LEXORA_ASSERT_MAIN_THREAD();
    return shell::findMatchCountText(matches, findOptions());
}

}  // namespace lexora::shell
