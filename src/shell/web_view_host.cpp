#include "shell/web_view_host.h"

#include <mutex>
#include <set>
#include <vector>

#include "shell/back_forward_script.h"
#include "shell/find_in_page.h"
#include "shell/page_zoom.h"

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

    // Main thread.
    void evaluate(std::string script) {
        platform::WebView* target = nullptr;
        {
            std::lock_guard lock(mutex);
            if (view == nullptr)
                return;
            if (queueOpen) {
                queuedScripts.push_back(std::move(script));
                return;
            }
            target = view;
        }
        target->evaluateJavaScript(script);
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
    : proxy_(std::move(proxy)), pending_(std::move(pending)), link_(std::make_shared<Link>()) {}

WebViewHost::~WebViewHost() {
    std::lock_guard lock(link_->mutex);
    link_->view = nullptr;
    link_->runningTasks.clear();
    link_->queuedScripts.clear();
}

void WebViewHost::attach(std::unique_ptr<platform::WebView> view) {
    view_ = std::move(view);
    std::lock_guard lock(link_->mutex);
    link_->view = view_.get();
}

void WebViewHost::evaluateScript(std::string script) { link_->evaluate(std::move(script)); }

std::function<void(std::string)> WebViewHost::scriptEvaluator() const {
    return [proxy = proxy_, weak = std::weak_ptr<Link>(link_)](std::string script) {
        proxy.runOnMainThread([weak, script = std::move(script)]() mutable {
            if (const auto link = weak.lock())
                link->evaluate(std::move(script));
        });
    };
}

SchemeResponder WebViewHost::responderFor(std::uint64_t taskId) const {
    // One-shot: the link forgets the task with the first answer.
    return [proxy = proxy_, weak = std::weak_ptr<Link>(link_), taskId](platform::SchemeResponse response) {
        proxy.runOnMainThread([weak, taskId, response = std::move(response)] {
            if (const auto link = weak.lock())
                link->respond(taskId, response);
        });
    };
}

platform::NavigationPolicy WebViewHost::decidePolicyForNavigationAction(const platform::NavigationAction& action) {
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
    return navigationResponsePolicy(response, pending_.policies.downloads);
}

bool WebViewHost::createWebViewForNewWindow(const platform::NavigationAction& action) {
    return opensNewWindow(action);
}

platform::PermissionDecision WebViewHost::requestMediaCapturePermission(
    const platform::MediaCaptureRequest& request) {
    if (!pending_.policies.siteUrl)
        return platform::PermissionDecision::Deny;
    return mediaCapturePolicy(request, *pending_.policies.siteUrl);
}

platform::OpenPanelOptions WebViewHost::openPanelOptions(const platform::OpenPanelParameters& parameters) {
    return openPanelPolicy(parameters);
}

void WebViewHost::reportPageLoad(const std::string& url, PageLoadPhase phase) {
    for (const auto& hook : pending_.pageLoadHooks) {
        if (hook)
            hook(pending_.label, url, phase);
    }
}

void WebViewHost::didCommitNavigation(const std::string& url) {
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

void WebViewHost::didFinishNavigation(const std::string& url) { reportPageLoad(url, PageLoadPhase::Finished); }

// No handler is given for a terminated content process: nothing is reloaded
// and nothing is shown.
void WebViewHost::webContentProcessDidTerminate() {}

void WebViewHost::startUrlSchemeTask(std::uint64_t taskId, const std::string& scheme,
                                     Result<platform::SchemeRequest> request) {
    {
        std::lock_guard lock(link_->mutex);
        if (link_->view == nullptr)
            return;
        link_->runningTasks.insert(taskId);
    }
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
    std::lock_guard lock(link_->mutex);
    link_->runningTasks.erase(taskId);
}

void WebViewHost::didReceiveScriptMessage(const std::string& handlerName, const std::optional<std::string>& body,
                                          const std::string& frameUrl) {
    if (handlerName != MessageHandlerName || !body || !pending_.messageHandler)
        return;
    pending_.messageHandler(pending_.label, frameUrl, *body, scriptEvaluator());
}

platform::DragOperation WebViewHost::draggingEntered(const std::vector<std::string>& paths,
                                                     platform::DragPosition position) {
    proxy_.postWindowEvent(pending_.windowLabel, window_event::DragDrop{drag_drop::Enter{paths, position}});
    return platform::DragOperation::Copy;
}

platform::DragOperation WebViewHost::draggingUpdated(platform::DragPosition position) {
    proxy_.postWindowEvent(pending_.windowLabel, window_event::DragDrop{drag_drop::Over{position}});
    return platform::DragOperation::Copy;
}

bool WebViewHost::performDragOperation(const std::vector<std::string>& paths, platform::DragPosition position) {
    proxy_.postWindowEvent(pending_.windowLabel, window_event::DragDrop{drag_drop::Drop{paths, position}});
    return true;
}

void WebViewHost::draggingExited() {
    proxy_.postWindowEvent(pending_.windowLabel, window_event::DragDrop{drag_drop::Leave{}});
}

platform::DragOperation WebViewHost::adjustEngineDragOperation(platform::DragOperation engineAnswer) {
    return engineDragOperation(engineAnswer);
}

bool WebViewHost::otherMouse(const platform::MouseButtonEvent& event) {
    const auto script = backForwardScript(event);
    if (!script)
        return false;
    // At once, not through the pending-script queue.
    if (view_)
        view_->evaluateJavaScript(*script);
    return true;
}

bool WebViewHost::acceptsFirstMouse() { return pending_.policies.acceptFirstMouse; }

platform::ScriptDialogAnswer WebViewHost::runScriptDialog(platform::ScriptDialogKind kind) { return scriptDialogPolicy(kind); }

}  // namespace lexora::shell

namespace lexora::shell {

void WebViewHost::performPageCommand(platform::PageCommand command) {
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
    }
}

bool WebViewHost::keepsContextMenuEntry(platform::ContextMenuEntry entry) { return contextMenuEntryKept(entry); }

std::string WebViewHost::findMatchCountText(std::uint32_t matches) {
    return shell::findMatchCountText(matches, findOptions());
}

}  // namespace lexora::shell
