#include "shell/headless/headless_web_view.h"

#include <utility>

#include "base/main_thread.h"
#include "base/programming_error.h"
#include "base/url.h"
#include "shell/headless/headless_application.h"
#include "shell/headless/headless_window.h"

namespace lexora::headless {

HeadlessWebView::HeadlessWebView(HeadlessWindow& window, platform::WebViewConfiguration webViewConfiguration,
                                 const platform::WebViewClients& clients)
    : configuration(std::move(webViewConfiguration)), window_(&window), clients_(clients) {
    LEXORA_ASSERT_MAIN_THREAD();
}

HeadlessWebView::~HeadlessWebView() {
    // The window keeps a pointer to this view and must drop it; a null `window_` means there is no
    // window to tell.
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

void HeadlessWebView::reportFindBar() { clients_.ui.findBarDidChange({findBarShown, !findText.empty()}); }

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
    // `emplace` keeps the first response to a task. A second one for task 7 leaves the stored
    // response unchanged and raises `duplicateResponses` by one.
    if (!responses.emplace(taskId, response).second)
        ++duplicateResponses;
}

void HeadlessWebView::releaseSchemeTask(std::uint64_t taskId) {
    LEXORA_ASSERT_MAIN_THREAD();
    releasedTasks.push_back(taskId);
}

std::uint64_t HeadlessWebView::startSchemeTask(const std::string& scheme, Result<platform::SchemeRequest> request) {
    const std::uint64_t taskId = nextTaskId_++;
    clients_.scheme.startUrlSchemeTask(taskId, scheme, std::move(request));
    return taskId;
}

void HeadlessWebView::stopSchemeTask(std::uint64_t taskId) { clients_.scheme.stopUrlSchemeTask(taskId); }

void HeadlessWebView::postScriptMessage(const std::string& handlerName, const std::optional<std::string>& body,
                                        const std::string& frameUrl, platform::MessageFrame frame) {
    if (body && body->size() > configuration.scriptMessageLimit) {
        clients_.scheme.didReceiveOversizedScriptMessage(handlerName, frameUrl, frame);
        return;
    }
    clients_.scheme.didReceiveScriptMessage(handlerName, body, frameUrl, frame);
}

void HeadlessWebView::startNavigation(const std::string& url) { clients_.navigation.didStartProvisionalNavigation(url); }
std::uint64_t HeadlessWebView::pressUnanswered() {
    const std::uint64_t id = nextGestureId_++;
    clients_.input.userGesture({id});
    return id;
}

std::uint64_t HeadlessWebView::press(const std::optional<std::string>& link) {
    const std::uint64_t id = pressUnanswered();
    clients_.input.pressTargetFound(id, link);
    return id;
}

platform::NavigationPolicy HeadlessWebView::navigate(const platform::NavigationAction& action) {
    return clients_.navigation.decidePolicyForNavigationAction(action);
}

bool HeadlessWebView::launch(const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (schemesWithoutApplication.contains(urlScheme(url)))
        return false;
    desktopLaunches.push_back(url);
    return true;
}

bool HeadlessWebView::pagePrints() {
    const bool shown = clients_.ui.printsForPage();
    if (shown)
        ++printDialogs;
    return shown;
}

void HeadlessWebView::commitNavigation(const std::string& url) {
    currentUrl_ = url;
    clients_.navigation.didCommitNavigation(url);
}

void HeadlessWebView::finishNavigation(const std::string& url) { clients_.navigation.didFinishNavigation(url); }

void HeadlessWebView::loadOwnPage(const std::string& html, const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    ownPages.push_back(OwnPage{html, url});
}

bool HeadlessWebView::terminateWebContentProcess() {
    LEXORA_ASSERT_MAIN_THREAD();
    ++terminations;
    if (!endsContentProcess)
        return false;
    clients_.navigation.webContentProcessDidTerminate(platform::TerminationReason::ByApplication);
    return true;
}

void HeadlessWebView::failLoad(const std::string& url, platform::LoadErrorKind kind, const std::string& engineText) {
    clients_.navigation.didFailNavigation(platform::LoadFailure{url, kind, engineText, true});
}

void HeadlessWebView::endContentProcess(platform::TerminationReason reason) {
    clients_.navigation.webContentProcessDidTerminate(reason);
}

namespace {

// Stops its entry on the board when it goes first; names of the core's
// timers of one web view are distinct, so one runs per name at a time.
class HeadlessTimer final : public platform::Timer {
public:
    HeadlessTimer(std::weak_ptr<HeadlessWebView::TimerBoard> board, std::string name,
                  std::weak_ptr<HeadlessWebView::RunningTimer> entry)
        : board_(std::move(board)), name_(std::move(name)), entry_(std::move(entry)) {}
    ~HeadlessTimer() override {
        const auto board = board_.lock();
        const auto entry = entry_.lock();
        if (!board || !entry)
            return;
        const auto found = board->find(name_);
        if (found != board->end() && found->second == entry)
            board->erase(found);
    }

private:
    std::weak_ptr<HeadlessWebView::TimerBoard> board_;
    std::string name_;
    std::weak_ptr<HeadlessWebView::RunningTimer> entry_;
};

}  // namespace

std::unique_ptr<platform::Timer> HeadlessWebView::startTimer(std::string_view name, std::chrono::milliseconds delay,
                                                             platform::TimerCallback fired) {
    LEXORA_ASSERT_MAIN_THREAD();
    auto entry = std::make_shared<RunningTimer>(RunningTimer{delay, std::move(fired)});
    lastTimer_ = std::string(name);
    LEXORA_ASSERT(!timers_->contains(std::string(name)), "two timers of one name running at once");
    (*timers_)[std::string(name)] = entry;
    return std::make_unique<HeadlessTimer>(timers_, std::string(name), entry);
}

std::map<std::string, std::chrono::milliseconds> HeadlessWebView::timers() const {
    std::map<std::string, std::chrono::milliseconds> running;
    for (const auto& [name, entry] : *timers_)
        running.emplace(name, entry->delay);
    return running;
}

bool HeadlessWebView::fireTimer(const std::string& name) {
    const auto found = timers_->find(name);
    if (found == timers_->end())
        return false;
    const std::shared_ptr<RunningTimer> entry = found->second;
    timers_->erase(found);
    platform::TimerCallback fired = std::move(entry->fired);
    fired();
    return true;
}

platform::DragPosition HeadlessWebView::position(double x, double yFromBottom) const {
    // The height goes along because `yFromBottom` is measured from the lower edge; without a
    // window it is taken as 0.
    const double height = window_ != nullptr ? window_->contentSize().height : 0;
    return platform::dragPosition(x, yFromBottom, height);
}

platform::DragOperation HeadlessWebView::dragEnter(const std::vector<std::string>& paths, double x,
                                                   double yFromBottom) {
    if (configuration.dragDropTakenByApplication)
        return clients_.input.draggingEntered(paths, position(x, yFromBottom));
    ++engineDragCalls;
    return engineDragAnswer;
}

platform::DragOperation HeadlessWebView::dragOver(double x, double yFromBottom) {
    if (configuration.dragDropTakenByApplication)
        return clients_.input.draggingUpdated(position(x, yFromBottom));
    ++engineDragCalls;
    return clients_.input.adjustEngineDragOperation(engineDragAnswer);
}

bool HeadlessWebView::dragDrop(const std::vector<std::string>& paths, double x, double yFromBottom) {
    if (configuration.dragDropTakenByApplication)
        return clients_.input.performDragOperation(paths, position(x, yFromBottom));
    ++engineDragCalls;
    return engineDragAnswer != platform::DragOperation::None;
}

void HeadlessWebView::dragLeave() {
    if (configuration.dragDropTakenByApplication) {
        clients_.input.draggingExited();
        return;
    }
    ++engineDragCalls;
}

bool HeadlessWebView::otherMouse(const platform::MouseButtonEvent& event) {
    if (clients_.input.otherMouse(event))
        return true;
    ++engineMouseEvents;
    return false;
}

std::vector<HeadlessWebView::ShownMenuEntry> HeadlessWebView::openContextMenu(
    const std::vector<platform::ContextMenuItem>& items) {
    const std::vector<platform::ContextMenuChange> plan = clients_.ui.planContextMenu(items);
    LEXORA_ASSERT(plan.size() == items.size(), "a context-menu plan of another length than the menu");
    std::vector<ShownMenuEntry> shown;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (plan[i] != platform::ContextMenuChange::Remove)
            shown.push_back({items[i], plan[i]});
    }
    return shown;
}

void HeadlessWebView::requestNewWindow(const platform::NavigationAction& action) {
    clients_.navigation.decideNewWindow(action);
}

HeadlessWebView::ShortcutOutcome HeadlessWebView::pressKey(platform::KeyPress press, platform::WindowMode mode,
                                                           PageAnswer answer) {
    return route(std::move(press), mode, answer, std::nullopt);
}

HeadlessWebView::ShortcutOutcome HeadlessWebView::pressShortcut(platform::MenuAction action,
                                                                platform::WindowMode mode, PageAnswer answer) {
    LEXORA_ASSERT_MAIN_THREAD();
    platform::KeyPress press;
    if (action == platform::MenuAction::OpenMenuBar) {
        press.readings.push_back({"F10", 0, false});
        press.opensMenuBar = true;
    } else {
        const platform::NativeMenuItem* item =
            window_ != nullptr ? window_->application().firstItemWithKey(action) : nullptr;
        LEXORA_ASSERT(item != nullptr, "a shortcut of an action no item has a key for");
        press.readings.push_back({item->keyEquivalent, item->modifierMask, false});
    }
    return route(std::move(press), mode, answer, action);
}

HeadlessWebView::ShortcutOutcome HeadlessWebView::route(platform::KeyPress press, platform::WindowMode mode,
                                                        PageAnswer answer, std::optional<platform::MenuAction> record) {
    LEXORA_ASSERT_MAIN_THREAD();
    press.stamp.time = nextKeyTime_++;
    // Recorded before the press acts, which is last: Quit and Close Window
    // may end this object.
    const auto settled = [this, record](ShortcutOutcome outcome) {
        if (record)
            shortcuts.emplace_back(*record, outcome);
        return outcome;
    };
    const platform::KeyAnswer first = clients_.input.keyPressed(press, mode);
    if (first.route == platform::KeyRoute::Taken) {
        if (!first.perform)
            return settled(ShortcutOutcome::Lost);
        const ShortcutOutcome outcome = settled(ShortcutOutcome::BeforePage);
        perform(*first.perform);
        return outcome;
    }
    const bool held = first.route == platform::KeyRoute::ToEngineHeld;
    if (held) {
        heldKey_ = press;
        heldMode_ = mode;
    }
    switch (answer) {
    case PageAnswer::GivesBack: {
        // The engine hands the same press back, and nothing else in the
        // window takes it.
        if (clients_.input.keyPressed(press, mode).route == platform::KeyRoute::Taken)
            return settled(ShortcutOutcome::Lost);
        const platform::KeyAnswer left = clients_.input.keyLeftUnhandled(press, mode);
        if (left.route != platform::KeyRoute::Taken || !left.perform)
            return settled(ShortcutOutcome::Lost);
        const ShortcutOutcome outcome = settled(ShortcutOutcome::AfterPage);
        perform(*left.perform);
        return outcome;
    }
    case PageAnswer::Keeps:
        if (held)
            clients_.input.heldKeyAnswered();
        return settled(ShortcutOutcome::KeptByPage);
    case PageAnswer::None: {
        if (!held)
            return settled(ShortcutOutcome::Lost);
        const ShortcutOutcome outcome = settled(ShortcutOutcome::WithoutPage);
        // The time the core gave the page runs out: it acts without the
        // page (performHeldKey).
        fireTimer(std::string(lastTimer_));
        return outcome;
    }
    }
    return settled(ShortcutOutcome::Lost);
}

void HeadlessWebView::perform(const platform::MenuChoice& choice) {
    performedChoices.push_back(choice);
    if (window_ == nullptr || choice.itemId.empty())
        return;
    // Last: Quit and Close Window may end this object.
    window_->application().chooseMenuItem(choice.itemId);
}

void HeadlessWebView::performHeldKey(const platform::MenuChoice& choice) {
    LEXORA_ASSERT_MAIN_THREAD();
    const std::optional<platform::KeyPress> press = std::move(heldKey_);
    heldKey_.reset();
    if (choice.action == platform::MenuAction::OpenMenuBar && press) {
        // Sent through the toolkit again: the core answers with the choice.
        const platform::KeyAnswer again = clients_.input.keyPressed(*press, heldMode_);
        if (again.perform)
            perform(*again.perform);
        return;
    }
    perform(choice);
}

void HeadlessWebView::releaseHeldKey() {
    LEXORA_ASSERT_MAIN_THREAD();
    heldKey_.reset();
    ++heldKeyReleases;
}

}  // namespace lexora::headless

namespace lexora::headless {

void HeadlessWebView::runOpenPanel(const platform::OpenPanelParameters& parameters, OpenPanelAnswer answer) {
    LEXORA_ASSERT_MAIN_THREAD();
    LEXORA_ASSERT(!openPanel_, "a second open panel while one runs");
    openPanel_ = clients_.ui.openPanelOptions(parameters);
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

void HeadlessWebView::setMenuActionEnabled(platform::MenuAction action, bool enabled) {
    LEXORA_ASSERT_MAIN_THREAD();
    enabledActions[action] = enabled;
    if (action == platform::MenuAction::GoBack)
        backEnabled = enabled;
    if (action == platform::MenuAction::GoForward)
        forwardEnabled = enabled;
    if (window_ != nullptr)
        window_->application().setActionEnabled(action, enabled);
}

void HeadlessWebView::focus() {
    LEXORA_ASSERT_MAIN_THREAD();
    focused = true;
    const bool fromNotice = keyboardFocus_ == KeyboardFocus::Notice;
    keyboardFocus_ = KeyboardFocus::Page;
    if (fromNotice && notice_)
        clients_.ui.noticeFocusChanged(notice_->id, platform::Presence::Outside);
}

void HeadlessWebView::showNotice(const platform::Notice& notice) {
    LEXORA_ASSERT_MAIN_THREAD();
    notices.push_back(notice);
    // The buttons of the notice before go, the focused one with them.
    const std::optional<platform::Notice> before = std::exchange(notice_, notice);
    if (keyboardFocus_ == KeyboardFocus::Notice) {
        keyboardFocus_ = KeyboardFocus::Nowhere;
        clients_.ui.noticeFocusChanged(before->id, platform::Presence::Outside);
    }
}

void HeadlessWebView::hideNotice() {
    LEXORA_ASSERT_MAIN_THREAD();
    const std::optional<platform::Notice> before = std::exchange(notice_, std::nullopt);
    // A hidden button keeps no focus.
    if (before && keyboardFocus_ == KeyboardFocus::Notice) {
        keyboardFocus_ = KeyboardFocus::Nowhere;
        clients_.ui.noticeFocusChanged(before->id, platform::Presence::Outside);
    }
}

void HeadlessWebView::focusNotice() {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!notice_ || keyboardFocus_ == KeyboardFocus::Notice)
        return;
    keyboardFocus_ = KeyboardFocus::Notice;
    clients_.ui.noticeFocusChanged(notice_->id, platform::Presence::Inside);
}

void HeadlessWebView::pointNotice(platform::Presence pointer) {
    if (notice_)
        clients_.ui.noticePointerChanged(notice_->id, pointer);
}

}  // namespace lexora::headless
