#include "shell/headless/headless_web_view.h"

#include <utility>

#include "base/main_thread.h"
#include "base/programming_error.h"
#include "shell/headless/headless_application.h"
#include "shell/headless/headless_window.h"

namespace lexora::headless {

HeadlessWebView::HeadlessWebView(HeadlessWindow& window, platform::WebViewConfiguration webViewConfiguration,
                                 platform::WebViewDelegate& delegate)
    : configuration(std::move(webViewConfiguration)), window_(&window), delegate_(delegate) {
    LEXORA_ASSERT_MAIN_THREAD();
}

HeadlessWebView::~HeadlessWebView() {
    if (window_ != nullptr)
        window_->forgetWebView();
}

void HeadlessWebView::loadUrl(const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    loadedUrls.push_back(url);
}

void HeadlessWebView::showFindBar(const platform::FindOptions& options) {
    LEXORA_ASSERT_MAIN_THREAD();
    ++findBarShows;
    findOptions = options;
    findBarShown = true;
    reportFindBar();
}

void HeadlessWebView::typeInFindBar(const std::string& text) {
    findText = text;
    reportFindBar();
}

void HeadlessWebView::closeFindBar() {
    findBarShown = false;
    reportFindBar();
}

void HeadlessWebView::reportFindBar() { delegate_.findBarDidChange({findBarShown, !findText.empty()}); }

void HeadlessWebView::findAgain(platform::FindDirection direction, const platform::FindOptions& options) {
    LEXORA_ASSERT_MAIN_THREAD();
    findSteps.push_back(direction);
    findOptions = options;
}

void HeadlessWebView::evaluateJavaScript(const std::string& script) {
    LEXORA_ASSERT_MAIN_THREAD();
    evaluatedScripts.push_back(script);
}

void HeadlessWebView::respondToSchemeTask(std::uint64_t taskId, const platform::SchemeResponse& response) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!responses.emplace(taskId, response).second)
        ++duplicateResponses;
}

void HeadlessWebView::releaseSchemeTask(std::uint64_t taskId) {
    LEXORA_ASSERT_MAIN_THREAD();
    releasedTasks.push_back(taskId);
}

std::uint64_t HeadlessWebView::startSchemeTask(const std::string& scheme, Result<platform::SchemeRequest> request) {
    const std::uint64_t taskId = nextTaskId_++;
    delegate_.startUrlSchemeTask(taskId, scheme, std::move(request));
    return taskId;
}

void HeadlessWebView::stopSchemeTask(std::uint64_t taskId) { delegate_.stopUrlSchemeTask(taskId); }

void HeadlessWebView::postScriptMessage(const std::string& handlerName, const std::optional<std::string>& body,
                                        const std::string& frameUrl, platform::MessageFrame frame) {
    if (body && body->size() > configuration.scriptMessageLimit) {
        delegate_.didReceiveOversizedScriptMessage(handlerName, frameUrl, frame);
        return;
    }
    delegate_.didReceiveScriptMessage(handlerName, body, frameUrl, frame);
}

void HeadlessWebView::startNavigation(const std::string& url) { delegate_.didStartProvisionalNavigation(url); }
std::uint64_t HeadlessWebView::press(platform::GestureFrame frame) {
    const std::uint64_t id = nextGestureId_++;
    delegate_.userGesture({id, frame});
    return id;
}

platform::NavigationPolicy HeadlessWebView::navigate(const platform::NavigationAction& action) {
    const platform::NavigationPolicy policy = delegate_.decidePolicyForNavigationAction(action);
    if (policy == platform::NavigationPolicy::OpenExternally)
        desktopLaunches.push_back(action.url);
    return policy;
}

bool HeadlessWebView::pagePrints() {
    const bool shown = delegate_.printsForPage();
    if (shown)
        ++printDialogs;
    return shown;
}

void HeadlessWebView::commitNavigation(const std::string& url) {
    currentUrl_ = url;
    delegate_.didCommitNavigation(url);
}

void HeadlessWebView::finishNavigation(const std::string& url) { delegate_.didFinishNavigation(url); }

void HeadlessWebView::loadOwnPage(const std::string& html, const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    ownPages.push_back(OwnPage{html, url});
}

void HeadlessWebView::terminateWebContentProcess() {
    LEXORA_ASSERT_MAIN_THREAD();
    ++terminations;
    delegate_.webContentProcessDidTerminate(platform::TerminationReason::ByApplication);
}

void HeadlessWebView::failLoad(const std::string& url, platform::LoadErrorKind kind, const std::string& engineText) {
    delegate_.didFailNavigation(platform::LoadFailure{url, kind, engineText, true});
}

void HeadlessWebView::endContentProcess(platform::TerminationReason reason) {
    delegate_.webContentProcessDidTerminate(reason);
}

bool HeadlessWebView::fireTimer(std::uint64_t timerId) {
    if (timers.erase(timerId) == 0)
        return false;
    delegate_.timerFired(timerId);
    return true;
}

platform::DragPosition HeadlessWebView::position(double x, double yFromBottom) const {
    const double height = window_ != nullptr ? window_->contentSize().height : 0;
    return platform::dragPosition(x, yFromBottom, height);
}

platform::DragOperation HeadlessWebView::dragEnter(const std::vector<std::string>& paths, double x,
                                                   double yFromBottom) {
    if (configuration.dragDropTakenByApplication)
        return delegate_.draggingEntered(paths, position(x, yFromBottom));
    ++engineDragCalls;
    return engineDragAnswer;
}

platform::DragOperation HeadlessWebView::dragOver(double x, double yFromBottom) {
    if (configuration.dragDropTakenByApplication)
        return delegate_.draggingUpdated(position(x, yFromBottom));
    ++engineDragCalls;
    return delegate_.adjustEngineDragOperation(engineDragAnswer);
}

bool HeadlessWebView::dragDrop(const std::vector<std::string>& paths, double x, double yFromBottom) {
    if (configuration.dragDropTakenByApplication)
        return delegate_.performDragOperation(paths, position(x, yFromBottom));
    ++engineDragCalls;
    return engineDragAnswer != platform::DragOperation::None;
}

void HeadlessWebView::dragLeave() {
    if (configuration.dragDropTakenByApplication) {
        delegate_.draggingExited();
        return;
    }
    ++engineDragCalls;
}

bool HeadlessWebView::otherMouse(const platform::MouseButtonEvent& event) {
    if (delegate_.otherMouse(event))
        return true;
    ++engineMouseEvents;
    return false;
}

std::vector<HeadlessWebView::ShownMenuEntry> HeadlessWebView::openContextMenu(
    const std::vector<platform::ContextMenuItem>& items) {
    const std::vector<platform::ContextMenuChange> plan = delegate_.planContextMenu(items);
    LEXORA_ASSERT(plan.size() == items.size(), "a context-menu plan of another length than the menu");
    std::vector<ShownMenuEntry> shown;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (plan[i] != platform::ContextMenuChange::Remove)
            shown.push_back({items[i], plan[i]});
    }
    return shown;
}

platform::NewWindowAction HeadlessWebView::requestNewWindow(const platform::NavigationAction& action) {
    const platform::NewWindowAction answer = delegate_.decideNewWindow(action);
    if (answer == platform::NewWindowAction::OpenOnDesktop)
        desktopLaunches.push_back(action.url);
    return answer;
}

HeadlessWebView::ShortcutOutcome HeadlessWebView::pressShortcut(platform::MenuAction action,
                                                                platform::WindowMode mode, PageAnswer answer) {
    LEXORA_ASSERT_MAIN_THREAD();
    const platform::ShortcutRoute route = delegate_.routeShortcut(action, mode);
    ShortcutOutcome outcome = ShortcutOutcome::Lost;
    if (route.actNow)
        outcome = ShortcutOutcome::BeforePage;
    else if (answer == PageAnswer::GivesBack)
        outcome = ShortcutOutcome::AfterPage;
    else if (answer == PageAnswer::Keeps)
        outcome = ShortcutOutcome::KeptByPage;
    else if (route.actUnlessAnsweredWithin)
        outcome = ShortcutOutcome::WithoutPage;
    shortcuts.emplace_back(action, outcome);
    if (outcome == ShortcutOutcome::WithoutPage)
        delegate_.pageDidNotAnswer();
    const bool acts = outcome == ShortcutOutcome::BeforePage || outcome == ShortcutOutcome::AfterPage ||
                      outcome == ShortcutOutcome::WithoutPage;
    // Last: Quit and Close Window may end this object.
    if (acts && window_ != nullptr)
        window_->application().chooseMenuAction(action);
    return outcome;
}

}  // namespace lexora::headless

namespace lexora::headless {

void HeadlessWebView::runOpenPanel(const platform::OpenPanelParameters& parameters, OpenPanelAnswer answer) {
    LEXORA_ASSERT_MAIN_THREAD();
    LEXORA_ASSERT(!openPanel_, "a second open panel while one runs");
    openPanel_ = delegate_.openPanelOptions(parameters);
    openPanelAnswer_ = std::move(answer);
}

bool HeadlessWebView::answerOpenPanel(const std::optional<std::vector<std::string>>& files) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!openPanel_)
        return false;
    openPanel_.reset();
    // Taken first: the engine's handler may open the next panel.
    OpenPanelAnswer answer = std::exchange(openPanelAnswer_, nullptr);
    if (answer)
        answer(files);
    return true;
}

void HeadlessWebView::cancelOpenPanel() {
    LEXORA_ASSERT_MAIN_THREAD();
    answerOpenPanel(std::nullopt);
}

void HeadlessWebView::setBackForwardEnabled(bool canGoBack, bool canGoForward) {
    LEXORA_ASSERT_MAIN_THREAD();
    backEnabled = canGoBack;
    forwardEnabled = canGoForward;
    if (window_ == nullptr)
        return;
    window_->application().setActionEnabled(platform::MenuAction::GoBack, canGoBack);
    window_->application().setActionEnabled(platform::MenuAction::GoForward, canGoForward);
}

}  // namespace lexora::headless
