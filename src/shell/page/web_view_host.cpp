#include "shell/page/web_view_host.h"

#include <atomic>
#include <optional>
#include <set>
#include <vector>

#include "base/main_thread.h"
#include "shell/page/back_forward_script.h"
#include "shell/page/recovery_page.h"

namespace lexora::shell {

// Every member is used on the main thread only (answers from other threads
// are posted there first), so it needs no lock.
struct WebViewHost::Link {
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

WebViewHost::WebViewHost(EventLoopProxy proxy, PendingWebView pending)
    : proxy_(std::move(proxy)),
      pending_(std::move(pending)),
      link_(std::make_shared<Link>()),
      recovery_(pending_.productName, pending_.windowOrigin),
      documentKeys_(pending_.label, pending_.documentKeys, pending_.documentScripts) {
    // The first load is under way from the moment the web view exists.
    if (pending_.configuration.urlToLoad)
        recovery_.didStartProvisional(*pending_.configuration.urlToLoad);
}

WebViewHost::~WebViewHost() {
    recovery_.attach(nullptr);
    notices_.attach(nullptr);
    documentKeys_.attach(nullptr);
    link_->view = nullptr;
    link_->runningTasks.clear();
    link_->queuedScripts.clear();
}

void WebViewHost::attach(std::unique_ptr<platform::WebView> view) {
    view_ = std::move(view);
    recovery_.attach(view_.get());
    notices_.attach(view_.get());
    documentKeys_.attach(view_.get());
    link_->view = view_.get();
}

void WebViewHost::evaluateScript(std::string script) { link_->evaluate(std::move(script)); }

std::function<void(std::string)> WebViewHost::scriptEvaluator() const {
    LEXORA_ASSERT_MAIN_THREAD();
    const std::uint64_t process = link_->process;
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
        if (const auto bySchemes = navigationSchemePolicy(action, pending_.configuration.urlSchemes)) {
            if (*bySchemes != platform::NavigationPolicy::OpenExternally || action.origin == platform::NavigationOrigin::OpenLinkEntry)
                return *bySchemes;
            // One launch per press of the user's, none from a press in a
            // child frame; a press whose frame is not known yet holds the
            // launch until it is (gestureFrameFound).
            switch (launches_.request(action.url, DesktopLaunchGate::Clock::now())) {
            case DesktopLaunchGate::Launch::Now:
                return platform::NavigationPolicy::OpenExternally;
            case DesktopLaunchGate::Launch::WhenFrameKnown:
            case DesktopLaunchGate::Launch::Refused:
                return platform::NavigationPolicy::Cancel;
            }
        }
    }
    const platform::NavigationPolicy policy =
        navigationActionPolicy(action, pending_.policies.downloads, [this](const Url& url) {
            for (const auto& check : pending_.navigationChecks) {
                if (check && !check(url))
                    return false;
            }
            return true;
        });
    const Gesture gesture = action.userGesture ? Gesture::User : Gesture::ScriptOnly;
    if (action.shouldPerformDownload && policy == platform::NavigationPolicy::Cancel)
        notices_.refused(Refusal::Download, action.url, gesture);
    else if (policy == platform::NavigationPolicy::Allow && action.mainFrame && gesture == Gesture::User &&
             action.origin == platform::NavigationOrigin::Page)
        clickedUrl_ = action.url;
    // The document this navigation makes gets a key of its own, installed
    // before the engine is told to go on.
    if (policy == platform::NavigationPolicy::Allow && action.mainFrame)
        documentKeys_.navigationAllowed(action.url);
    return policy;
}

platform::NavigationPolicy WebViewHost::decidePolicyForNavigationResponse(
    const platform::NavigationResponse& response) {
    LEXORA_ASSERT_MAIN_THREAD();
    const platform::NavigationPolicy policy = navigationResponsePolicy(response, pending_.policies.downloads);
    // A file the user's click asked for that is not shown as a page.
    if (policy == platform::NavigationPolicy::Cancel && clickedUrl_) {
        notices_.refused(Refusal::Download, *clickedUrl_, Gesture::User);
        clickedUrl_.reset();
    }
    return policy;
}

platform::NewWindowAction WebViewHost::decideNewWindow(const platform::NavigationAction& action) {
    LEXORA_ASSERT_MAIN_THREAD();
    // What the new window would load is a main frame's navigation, whatever
    // frame asked for it.
    platform::NavigationAction navigation = action;
    navigation.mainFrame = true;
    if (loadsNewWindowLinkHere(action) && view_) {
        // The user chose Open Link: decided as a click on the link in this
        // window would be.
        navigation.userGesture = true;
        navigation.origin = platform::NavigationOrigin::Page;
        if (decidePolicyForNavigationAction(navigation) == platform::NavigationPolicy::Allow)
            view_->loadUrl(action.url);
        return platform::NewWindowAction::Drop;
    }
    const platform::NewWindowAction answer = newWindowAction(decidePolicyForNavigationAction(navigation));
    if (answer == platform::NewWindowAction::Drop)
        notices_.refused(Refusal::NewWindow, action.url, action.userGesture ? Gesture::User : Gesture::ScriptOnly);
    return answer;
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

bool WebViewHost::allowsDownload(const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    const bool allowed = shell::allowsDownload(pending_.policies.downloads);
    // A download the engine started from the navigation the user's click
    // asked for (a link with a download attribute).
    if (!allowed && clickedUrl_) {
        notices_.refused(Refusal::Download, url.empty() ? *clickedUrl_ : url, Gesture::User);
        clickedUrl_.reset();
    }
    return allowed;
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

void WebViewHost::didStartProvisionalNavigation(const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    recovery_.didStartProvisional(url);
}

void WebViewHost::didCommitNavigation(const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    clickedUrl_.reset();
    documentKeys_.committed(url);
    recovery_.didCommit(url);
    // The application's own pages are not the site's: no hook hears of
    // them, and scripts meant for the site wait for it.
    if (isOwnPageUrl(url))
        return;
    reportPageLoad(url, PageLoadPhase::Started);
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

void WebViewHost::didFinishNavigation(const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!isOwnPageUrl(url))
        reportPageLoad(url, PageLoadPhase::Finished);
}

void WebViewHost::webContentProcessDidTerminate(platform::TerminationReason reason) {
    LEXORA_ASSERT_MAIN_THREAD();
    ++link_->process;
    recovery_.processTerminated(reason);
}

void WebViewHost::didFailNavigation(const platform::LoadFailure& failure) {
    LEXORA_ASSERT_MAIN_THREAD();
    clickedUrl_.reset();
    recovery_.didFail(failure);
}

void WebViewHost::networkAvailabilityChanged(bool available) {
    LEXORA_ASSERT_MAIN_THREAD();
    recovery_.networkAvailabilityChanged(available);
}

void WebViewHost::timerFired(std::uint64_t timerId) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (notices_.timerFired(timerId))
        return;
    if (timerId == MessageErrorsTimer) {
        messageErrorsTimerRunning_ = false;
        flushMessageErrors();
        return;
    }
    recovery_.timerFired(timerId);
}

platform::ShortcutRoute WebViewHost::routeShortcut(platform::MenuAction action, platform::WindowMode mode) {
    LEXORA_ASSERT_MAIN_THREAD();
    return recovery_.routeShortcut(action, mode);
}

void WebViewHost::pageDidNotAnswer() {
    LEXORA_ASSERT_MAIN_THREAD();
    recovery_.pageDidNotAnswer();
}

void WebViewHost::userGesture(const platform::UserGesture& gesture) {
    LEXORA_ASSERT_MAIN_THREAD();
    launches_.gesture(gesture, DesktopLaunchGate::Clock::now());
}

void WebViewHost::gestureFrameFound(std::uint64_t gestureId, platform::GestureFrame frame) {
    LEXORA_ASSERT_MAIN_THREAD();
    const auto held = launches_.frameFound(gestureId, frame, DesktopLaunchGate::Clock::now());
    if (held && view_)
        view_->openExternally(*held);
}

// Only the application's Print command prints: a page (a frame's print()
// included) gets no dialog it did not ask the user for.
bool WebViewHost::printsForPage() {
    LEXORA_ASSERT_MAIN_THREAD();
    return false;
}

void WebViewHost::startUrlSchemeTask(std::uint64_t taskId, const std::string& scheme,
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

void WebViewHost::stopUrlSchemeTask(std::uint64_t taskId) {
    LEXORA_ASSERT_MAIN_THREAD();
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

void WebViewHost::didReceiveOversizedScriptMessage(const std::string& handlerName, const std::string& frameUrl,
                                                   platform::MessageFrame frame) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (frame == platform::MessageFrame::Other)
        return;
    if (handlerName != MessageHandlerName || !pending_.messageHandler || isOwnPageUrl(frameUrl))
        return;
    pending_.messageHandler(pending_.label, frameUrl, std::nullopt, scriptEvaluator());
    flushMessageErrors();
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

std::string WebViewHost::findMatchStepText(platform::FindDirection direction) {
    LEXORA_ASSERT_MAIN_THREAD();
    return findCounter_.stepped(direction, findOptions());
}

void WebViewHost::noticeActionChosen(std::uint64_t noticeId, platform::NoticeAction action) {
    LEXORA_ASSERT_MAIN_THREAD();
    notices_.actionChosen(noticeId, action);
}

void WebViewHost::noticeClosed(std::uint64_t noticeId) {
    LEXORA_ASSERT_MAIN_THREAD();
    notices_.closed(noticeId);
}

// Only a user's click opens a link on the desktop (OpenExternally), so a
// failed launch is always told.
void WebViewHost::desktopLaunchFailed(const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    notices_.refused(Refusal::NoDesktopHandler, url, Gesture::User);
}

void WebViewHost::backForwardListChanged(bool canGoBack, bool canGoForward) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (view_)
        view_->setBackForwardEnabled(canGoBack, canGoForward);
}

}  // namespace lexora::shell

namespace lexora::shell {

// One timer at a time, started by the first message after which a count
// waits: a flood posts far more often than the timer could be restarted.
void WebViewHost::flushMessageErrors() {
    if (!pending_.messageErrorsFlush || messageErrorsTimerRunning_)
        return;
    // On the main thread, as every message and timer is.
    const auto delay =
        pending_.messageErrorsFlush(pending_.label, [this](std::string script) { evaluateScript(std::move(script)); });
    if (delay && view_) {
        messageErrorsTimerRunning_ = true;
        view_->startTimer(MessageErrorsTimer, *delay);
    }
}

}  // namespace lexora::shell
