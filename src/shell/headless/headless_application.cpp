#include "shell/headless/headless_application.h"

#include <algorithm>

#include "base/main_thread.h"
#include "shell/platform/backend.h"

namespace lexora::headless {
namespace {

// Searches depth first, testing a parent before its children, so the first match is the topmost in
// menu order. The result points into the given tree and lasts only as long as that tree is
// unchanged.
const platform::NativeMenuItem* findItem(const std::vector<platform::NativeMenuItem>& items,
                                         const std::function<bool(const platform::NativeMenuItem&)>& matches) {
    for (const auto& item : items) {
        if (matches(item))
            return &item;
        if (const auto* found = findItem(item.children, matches))
            return found;
    }
    return nullptr;
}

}  // namespace

// Takes no main-thread assertion, because other threads may queue events while the loop waits. An
// event queued before `run()` starts stays in the queue until the loop reaches it.
void HeadlessApplication::inject(std::function<void()> event) {
    {
        std::lock_guard lock(mutex_);
        injected_.push_back(std::move(event));
    }
    changed_.notify_all();
}

void HeadlessApplication::run(platform::ApplicationDelegate& delegate) {
    LEXORA_ASSERT_MAIN_THREAD();
    {
        std::lock_guard lock(mutex_);
        // Cleared on entry so that the loop can run again after an earlier stop; it also means
        // that a `stop()` made before `run()` has no effect.
        stopped_ = false;
        delegate_ = &delegate;
    }
    // Called without the mutex, since the delegate may call `stop()`, `wakeUp()` or `inject()`,
    // which each lock it. A stop made here ends the loop before the first event.
    delegate.didFinishLaunching();
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stopped_)
            break;
        // The predicate is tested before sleeping, so a wake-up or event that arrived while the
        // mutex was free is not lost.
        changed_.wait(lock, [&] { return stopped_ || woken_ || !injected_.empty(); });
        if (stopped_)
            break;
        // One iteration: a platform event, then the loop's own source, as
        // at the end of a run-loop iteration.
        if (!injected_.empty()) {
            // The event is moved out and popped before the mutex is released, so it may inject
            // further events itself. Only one runs per iteration: with events A and B queued and a
            // wake-up pending, the order is A, `drainPosted()`, B.
            auto event = std::move(injected_.front());
            injected_.pop_front();
            lock.unlock();
            event();
            lock.lock();
        }
        // Tested again because the event just run may have stopped the loop, in which case nothing
        // more is drained.
        if (woken_ && !stopped_) {
            // Cleared before draining, so a `wakeUp()` made during `drainPosted()` sets it again
            // and leads to another drain. Clearing it afterwards would lose that request.
            woken_ = false;
            lock.unlock();
            delegate.drainPosted();
            lock.lock();
        }
    }
    // The mutex is held here, as every way out of the loop breaks with the lock taken. Events
    // still queued remain for a later `run()`.
    delegate_ = nullptr;
}

// Callable from any thread. Several calls before the loop gets round to draining collapse into one
// `drainPosted()`, so the delegate has to handle everything posted so far in that one call.
void HeadlessApplication::wakeUp() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    changed_.notify_all();
}

void HeadlessApplication::stop() {
    LEXORA_ASSERT_MAIN_THREAD();
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    changed_.notify_all();
}

// The menu is copied, but only the address of the target is kept, so the target must outlive its
// use by `perform()`.
Result<void> HeadlessApplication::setMainMenu(const platform::NativeMenu& menu, platform::MenuTarget& target) {
    LEXORA_ASSERT_MAIN_THREAD();
    menu_ = menu;
    hasMenu_ = true;
    menuTarget_ = &target;
    return success();
}

void HeadlessApplication::setWindowsMenu(const std::string& submenuId) {
    LEXORA_ASSERT_MAIN_THREAD();
    windowsMenuId = submenuId;
}
void HeadlessApplication::setHelpMenu(const std::string& submenuId) {
    LEXORA_ASSERT_MAIN_THREAD();
    helpMenuId = submenuId;
}

void HeadlessApplication::orderFrontStandardAboutPanel(const platform::AboutPanelOptions& options) {
    LEXORA_ASSERT_MAIN_THREAD();
    aboutPanels.push_back(options);
}

std::string HeadlessApplication::localizedName() const {
    LEXORA_ASSERT_MAIN_THREAD();
    return applicationName;
}
platform::Desktop HeadlessApplication::desktop() const {
    LEXORA_ASSERT_MAIN_THREAD();
    return desktopConventions;
}
std::vector<std::string> HeadlessApplication::preferredLanguages() const {
    LEXORA_ASSERT_MAIN_THREAD();
    return languages;
}
std::vector<platform::Monitor> HeadlessApplication::monitors() const {
    LEXORA_ASSERT_MAIN_THREAD();
    return screens;
}

platform::FrameInsets HeadlessApplication::windowFrameInsets(const platform::WindowAttributes& attributes) const {
    LEXORA_ASSERT_MAIN_THREAD();
    return attributes.titled ? titledFrame : platform::FrameInsets{};
}
void HeadlessApplication::setAllowsAutomaticWindowTabbing(bool allow) {
    LEXORA_ASSERT_MAIN_THREAD();
    automaticWindowTabbing = allow;
}

Result<std::unique_ptr<platform::Window>> HeadlessApplication::createWindow(const platform::WindowAttributes& attributes,
                                                                            platform::WindowDelegate& delegate) {
    LEXORA_ASSERT_MAIN_THREAD();
    // Counts attempts, including those made to fail, while `createdWindows` lists only the
    // attempts that got past the failure check.
    ++windowsCreated;
    if (failNextWindow) {
        std::string message = std::move(*failNextWindow);
        // Reset so that the failure applies to one creation only; the next call succeeds again.
        failNextWindow.reset();
        return makeError(std::move(message));
    }
    createdWindows.push_back(attributes);
    return std::unique_ptr<platform::Window>(std::make_unique<HeadlessWindow>(*this, attributes, delegate));
}

void HeadlessApplication::activate() {
    LEXORA_ASSERT_MAIN_THREAD();
    ++activations;
}

platform::InstanceClaim HeadlessApplication::claimInstance(std::chrono::milliseconds answerWithin) {
    LEXORA_ASSERT_MAIN_THREAD();
    instanceClaims.push_back(answerWithin);
    return instanceClaim;
}

void HeadlessApplication::runAlert(const platform::AlertText& alert) {
    LEXORA_ASSERT_MAIN_THREAD();
    alerts.push_back(alert);
}

void HeadlessApplication::windowCreated(HeadlessWindow& window) { windows_.push_back(&window); }

// The list does not own its windows, so a window has to be taken out before it is gone. Clearing
// the key window as well keeps menu actions from reaching a dead pointer.
void HeadlessApplication::windowGone(HeadlessWindow& window) {
    std::erase(windows_, &window);
    if (keyWindow_ == &window)
        keyWindow_ = nullptr;
}

// Picks the screen containing the position, else the primary one, else the first, else 1.0 when
// there are no screens.
double HeadlessApplication::scaleFactorAt(const std::optional<platform::LogicalPosition>& position) const {
    if (position) {
        for (const auto& screen : screens) {
            const auto& frame = screen.frame;
            // Left and top edges count as inside, right and bottom edges do not, so adjacent
            // screens never both claim a point. With screens at x 0 and x 1728, each 1728 wide, x
            // = 1728 belongs to the second.
            if (position->x >= frame.x && position->x < frame.x + frame.width && position->y >= frame.y &&
                position->y < frame.y + frame.height)
                return screen.scaleFactor;
        }
    }
    for (const auto& screen : screens) {
        if (screen.primary)
            return screen.scaleFactor;
    }
    return screens.empty() ? 1.0 : screens.front().scaleFactor;
}

// A minimised window does not count as visible here, which is what lets a Dock click bring one
// back.
bool HeadlessApplication::hasVisibleWindows() const {
    return std::any_of(windows_.begin(), windows_.end(),
                       [](const HeadlessWindow* window) { return window->isVisible() && !window->isMiniaturized(); });
}

void HeadlessApplication::perform(const platform::NativeMenuItem& item) {
    if (const auto command = platform::pageCommandFor(item.action)) {
        // To the key window's web view, which asks its UI client.
        if (keyWindow_ != nullptr && keyWindow_->webView() != nullptr)
            keyWindow_->webView()->ui().performPageCommand(*command);
        return;
    }
    switch (item.action) {
    case platform::MenuAction::PerformClose:
        // Close Window hands the choice to the core, also in a window
        // without a close button (as the AppKit backend's window action).
        if (keyWindow_ != nullptr)
            keyWindow_->closeFromMenu();
        break;
    case platform::MenuAction::PerformMiniaturize:
        if (keyWindow_ != nullptr)
            keyWindow_->miniaturize();
        break;
    case platform::MenuAction::Terminate:
        terminate();
        break;
    case platform::MenuAction::FireMenuItemAction:
        if (menuTarget_ != nullptr)
            menuTarget_->fireMenuItemAction(item.id);
        break;
    default:
        // Editing, zoom, full screen, hide: nothing a headless window shows.
        break;
    }
}

void HeadlessApplication::setActionEnabled(platform::MenuAction action, bool enabled) {
    const auto apply = [action, enabled](auto& self, std::vector<platform::NativeMenuItem>& items) -> void {
        for (auto& item : items) {
            if (item.action == action && item.kind == platform::NativeMenuItemKind::Item)
                item.enabled = enabled;
            self(self, item.children);
        }
    };
    apply(apply, menu_.submenus);
}

// True means that a matching item was found, even if its action had no key window to act on.
bool HeadlessApplication::pressKeyEquivalent(const std::string& key, std::uint64_t modifierMask) {
    if (!hasMenu_)
        return false;
    const auto* item = findItem(menu_.submenus, [&](const platform::NativeMenuItem& candidate) {
        // Disabled items are passed over inside the search, so a later enabled item with the same
        // shortcut can still match. The choose methods instead stop at the first match and fail if
        // it is disabled.
        if (candidate.kind != platform::NativeMenuItemKind::Item || !candidate.enabled)
            return false;
        // The mask must be equal, not merely contained: Command+Shift+Q does not trigger an item
        // for Command+Q.
        if (candidate.keyEquivalent == key && candidate.modifierMask == modifierMask)
            return true;
        return std::any_of(candidate.alternateKeys.begin(), candidate.alternateKeys.end(),
                           [&](const platform::AlternateKey& alternate) {
                               return !alternate.keypad && alternate.keyEquivalent == key &&
                                      alternate.modifierMask == modifierMask;
                           });
    });
    if (item == nullptr)
        return false;
    perform(*item);
    return true;
}

bool HeadlessApplication::chooseMenuItem(const std::string& itemId) {
    if (!hasMenu_)
        return false;
    const auto* item = findItem(menu_.submenus,
                                [&](const platform::NativeMenuItem& candidate) { return candidate.id == itemId; });
    if (item == nullptr || !item->enabled)
        return false;
    perform(*item);
    return true;
}

bool HeadlessApplication::chooseMenuAction(platform::MenuAction action) {
    if (!hasMenu_)
        return false;
    const auto* item = findItem(menu_.submenus, [&](const platform::NativeMenuItem& candidate) {
        return candidate.kind == platform::NativeMenuItemKind::Item && candidate.action == action;
    });
    if (item == nullptr || !item->enabled)
        return false;
    perform(*item);
    return true;
}

const platform::NativeMenuItem* HeadlessApplication::firstItemWithKey(platform::MenuAction action) const {
    if (!hasMenu_)
        return nullptr;
    return findItem(menu_.submenus, [&](const platform::NativeMenuItem& candidate) {
        return candidate.kind == platform::NativeMenuItemKind::Item && candidate.action == action &&
               !candidate.keyEquivalent.empty();
    });
}

void HeadlessApplication::terminate() {
    // terminate: tells the delegate and then ends the process; headless, the
    // run loop ends instead.
    if (terminated || delegate_ == nullptr)
        return;
    // Set before the delegate is told, so a `terminate()` made from within `willTerminate()`
    // returns at once and the delegate hears of it once.
    terminated = true;
    delegate_->willTerminate();
    stop();
}

bool HeadlessApplication::clickDockIcon() { return clickDockIcon(hasVisibleWindows()); }

bool HeadlessApplication::clickDockIcon(bool hasVisibleWindowsFlag) {
    if (delegate_ == nullptr)
        return false;
    const bool handle = delegate_->shouldHandleReopen(hasVisibleWindowsFlag);
    // AppKit's own handling on a yes without visible windows: it brings back a
    // minimised window.
    if (handle && !hasVisibleWindowsFlag) {
        for (HeadlessWindow* window : windows_) {
            if (window->isMiniaturized()) {
                window->deminiaturize();
                // One window is enough: the earliest created of the minimised ones comes back and
                // the others stay as they are.
                break;
            }
        }
    }
    return handle;
}

platform::Relaunch HeadlessApplication::launchAgain() {
    if (delegate_ == nullptr)
        return platform::Relaunch::Ignore;
    const platform::Relaunch answer = delegate_->relaunched(hasVisibleWindows());
    if (answer == platform::Relaunch::BringWindowsForward) {
        // Goes in creation order, so the newest window is the last one asked to become key.
        for (HeadlessWindow* window : windows_) {
            window->deminiaturize();
            window->makeKey();
        }
    }
    return answer;
}

void HeadlessApplication::openUrls(const std::vector<std::string>& urls) {
    if (delegate_ != nullptr)
        delegate_->openUrls(urls);
}

void HeadlessApplication::changeScreen(platform::LogicalSize size, double scaleFactor) {
    if (screens.empty())
        return;
    platform::Monitor& screen = screens.front();
    // Saved before the screen is overwritten, because the windows are told the old scale once the
    // new one is already in place.
    const double previousScale = screen.scaleFactor;
    // The insets must be measured before the frame changes. With the default screen, top is 25 and
    // bottom is 1117 - (25 + 1092) = 0, so a change to 1440x900 gives a visible height of 875.
    const double top = screen.visibleFrame.y - screen.frame.y;
    const double bottom = (screen.frame.y + screen.frame.height) - (screen.visibleFrame.y + screen.visibleFrame.height);
    screen.frame.width = size.width;
    screen.frame.height = size.height;
    screen.visibleFrame.width = size.width;
    screen.visibleFrame.height = size.height - top - bottom;
    screen.scaleFactor = scaleFactor;
    // Iterates over a copy, since a window created during these calls would add to `windows_` and
    // invalidate the iteration.
    const std::vector<HeadlessWindow*> windows = windows_;
    for (HeadlessWindow* window : windows)
        window->screenChanged(previousScale);
}

}  // namespace lexora::headless

namespace lexora::platform {

// Ignores the command line and always succeeds; this definition is what makes the headless backend
// the one the core gets.
Result<std::unique_ptr<Application>> createApplication(int, char**) {
    return std::unique_ptr<Application>(std::make_unique<headless::HeadlessApplication>());
}

}  // namespace lexora::platform
