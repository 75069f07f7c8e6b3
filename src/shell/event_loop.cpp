#include "shell/event_loop.h"

#include <cstdio>
#include <cstdlib>

#include "base/main_thread.h"
#include "shell/app_handle.h"
#include "shell/page/web_view_host.h"

namespace lexora::shell {

// Callbacks nest: if the native close() calls windowWillClose before it returns, the depth goes 1,
// 2, 1, 0, and only the step to 0 does the housekeeping.
EventLoop::Iteration::~Iteration() {
    if (--loop_.depth_ == 0)
        loop_.endIteration();
}

Result<std::unique_ptr<EventLoop>> EventLoop::create(platform::Application& application, AppState& state) {
    if (!isProcessMainThread())
        return makeError("the event loop must be created on the main thread");
    return std::unique_ptr<EventLoop>(new EventLoop(application, state));
}

EventLoop::EventLoop(platform::Application& application, AppState& state)
    : application_(application),
      state_(state),
      queue_(std::make_shared<PostQueue>(application)) {}

// A proxy call in progress may hold the queue a moment longer than the loop lives; closing it
// keeps a late push from waking an application that may be gone by then.
EventLoop::~EventLoop() { queue_->close(); }

EventLoopProxy EventLoop::proxy() const { return EventLoopProxy(queue_); }

int EventLoop::run(RunEventHandler handler) {
    if (ran_ || !isProcessMainThread()) {
        std::fputs("the event loop must be run once, on the main thread\n", stderr);
        std::abort();
    }
    ran_ = true;
    handler_ = std::move(handler);
    application_.run(*this);
    // willTerminate may have reported Exit already; the flag keeps it to one report per loop.
    if (!exitReported_) {
        exitReported_ = true;
        report(run_event::Exit{});
    }
    handler_ = nullptr;
    queue_->close();
    return exitCode_.value_or(0);
}

WindowId EventLoop::reserveWindowId() { return WindowId{nextWindowId_++}; }

void EventLoop::addWindow(NewWindow window) {
    WindowEntry entry;
    entry.label = std::move(window.label);
    entry.delegate = std::move(window.delegate);
    entry.native = std::move(window.native);
    entry.webViews = std::move(window.webViews);
    // The listener map holds a mutex, which cannot be moved; keeping it behind a pointer lets the
    // entry move into the registry and later into retired_.
    entry.listeners = std::make_unique<ListenerMap>();
    entry.resources = std::make_unique<ResourceTable>();
    windows_.insert_or_assign(window.id, std::move(entry));
}

std::optional<WindowListenerId> EventLoop::addWindowEventListener(WindowId id, WindowEventListener listener) {
    const auto found = windows_.find(id);
    if (found == windows_.end())
        return std::nullopt;
    ListenerMap& map = *found->second.listeners;
    // callListeners holds this mutex while it runs the listeners, so a listener must not add
    // another one to its own window.
    std::lock_guard lock(map.mutex);
    const WindowListenerId listenerId = map.nextId++;
    map.listeners.emplace(listenerId, std::move(listener));
    return listenerId;
}

std::optional<WindowId> EventLoop::windowWithLabel(const std::string& label) const {
    for (const auto& [id, entry] : windows_) {
        if (entry.label == label)
            return id;
    }
    return std::nullopt;
}

platform::Window* EventLoop::nativeWindow(WindowId id) const {
    const auto found = windows_.find(id);
    return found == windows_.end() ? nullptr : found->second.native.get();
}

ResourceTable* EventLoop::windowResources(WindowId id) const {
    const auto found = windows_.find(id);
    return found == windows_.end() ? nullptr : found->second.resources.get();
}

std::vector<WebViewHost*> EventLoop::webViewsOf(WindowId id) const {
    std::vector<WebViewHost*> hosts;
    const auto found = windows_.find(id);
    if (found != windows_.end()) {
        for (const auto& host : found->second.webViews)
            hosts.push_back(host.get());
    }
    return hosts;
}

std::optional<std::string> EventLoop::focusedWebView(WindowId id) const {
    const auto found = windows_.find(id);
    return found == windows_.end() ? std::nullopt : found->second.focusedWebView;
}

std::vector<WindowId> EventLoop::windowIds() const {
    std::vector<WindowId> ids;
    for (const auto& [id, entry] : windows_)
        ids.push_back(id);
    return ids;
}

void EventLoop::report(const RunEvent& event) {
    if (handler_)
        handler_(event);
}

void EventLoop::callListeners(WindowEntry& entry, const WindowEvent& event) {
    // Stays locked while the listeners run; a listener may take the label
    // registry's lock inside, never the other way round.
    std::lock_guard lock(entry.listeners->mutex);
    for (const auto& [listenerId, listener] : entry.listeners->listeners)
        listener(event);
}

void EventLoop::windowCloseRequested(WindowId id) {
    Iteration iteration(*this);
    auto found = windows_.find(id);
    // An empty native pointer means a close is already under way, so a repeated request does
    // nothing.
    if (found == windows_.end() || !found->second.native)
        return;
    const PreventHandle prevent;
    const WindowEvent event = window_event::CloseRequested{prevent};
    callListeners(found->second, event);
    report(run_event::WindowEvent{found->second.label, event});
    if (prevent.readPrevented())
        return;

    // The callbacks above may have closed this window or changed the registry, so the old iterator
    // is not reused.
    found = windows_.find(id);
    if (found == windows_.end() || !found->second.native)
        return;
    // Emptying the entry's native window closes it; the delegate stays alive
    // until the native window has reported windowWillClose and is released.
    WindowEntry closing;
    closing.delegate = std::move(found->second.delegate);
    closing.native = std::move(found->second.native);
    // close() may lead into windowWillClose, which erases the entry, so found is not used from
    // here on.
    closing.native->close();
    retired_.push_back(std::move(closing));
}

void EventLoop::windowWillClose(WindowId id) {
    Iteration iteration(*this);
    const auto found = windows_.find(id);
    if (found == windows_.end())
        return;
    const WindowEvent event = window_event::Destroyed{};
    // The entry is still registered here, so the label can be looked up while Destroyed is being
    // handled.
    report(run_event::WindowEvent{found->second.label, event});
    callListeners(found->second, event);

    retired_.push_back(std::move(found->second));
    // Erased before ExitRequested is reported, so the handler then sees a window count of 0. With
    // two windows open, closing the first asks for no exit.
    windows_.erase(found);
    if (!windows_.empty())
        return;
    const PreventHandle prevent;
    report(run_event::ExitRequested{std::nullopt, prevent});
    if (!prevent.readPrevented())
        exitWith(0);
}

void EventLoop::windowEvent(WindowId id, WindowEvent event) {
    Iteration iteration(*this);
    const auto found = windows_.find(id);
    if (found == windows_.end())
        return;
    WindowEntry& entry = found->second;
    // Focus is recorded before the event is passed on, so focusedWebView already gives the new
    // answer inside a listener. Gaining focus picks the first web view; with none, the field stays
    // as it was.
    if (const auto* focused = std::get_if<window_event::Focused>(&event)) {
        if (focused->focused && !entry.webViews.empty())
            entry.focusedWebView = entry.webViews.front()->label();
        else if (!focused->focused)
            entry.focusedWebView.reset();
    }
    callListeners(entry, event);
    report(run_event::WindowEvent{entry.label, event});
}

void EventLoop::exitWith(std::int32_t code) {
    // The first code wins: after a granted exit with 3, the exitWith(0) that follows the last
    // window's closing leaves 3.
    if (!exitCode_)
        exitCode_ = code;
}

void EventLoop::endIteration() {
    if (!exitCode_ && !exitReported_ && handler_) {
        ++depth_;
        report(run_event::MainEventsCleared{});
        --depth_;
    }
    std::vector<WindowEntry> released;
    released.swap(retired_);
    released.clear();
    if (exitCode_ && !stopSent_) {
        stopSent_ = true;
        cancelOpenPanels();
        application_.stop();
    }
}

void EventLoop::cancelOpenPanels() {
    for (auto& [id, entry] : windows_) {
        for (const auto& host : entry.webViews) {
            if (platform::WebView* view = host->native())
                view->cancelOpenPanel();
        }
    }
}

void EventLoop::didFinishLaunching() {
    LEXORA_ASSERT_MAIN_THREAD();
    Iteration iteration(*this);
    report(run_event::Ready{});
    report(run_event::Resumed{});
}

bool EventLoop::shouldHandleReopen(bool hasVisibleWindows) {
    LEXORA_ASSERT_MAIN_THREAD();
    Iteration iteration(*this);
    report(run_event::Reopen{hasVisibleWindows});
    return hasVisibleWindows;
}

platform::Relaunch EventLoop::relaunched(bool hasVisibleWindows) {
    LEXORA_ASSERT_MAIN_THREAD();
    // A second launch reaches the running application as a reopen does, and
    // the application layer hears it as one; unlike a Dock click it brings
    // the windows forward even when they are minimised, since a launch is
    // the only way a Linux user has to reach the running instance.
    Iteration iteration(*this);
    report(run_event::Reopen{hasVisibleWindows});
    return platform::Relaunch::BringWindowsForward;
}

void EventLoop::openUrls(const std::vector<std::string>& urls) {
    LEXORA_ASSERT_MAIN_THREAD();
    Iteration iteration(*this);
    report(run_event::Opened{urls});
}

void EventLoop::willTerminate() {
    LEXORA_ASSERT_MAIN_THREAD();
    Iteration iteration(*this);
    cancelOpenPanels();
    if (!exitReported_) {
        exitReported_ = true;
        report(run_event::Exit{});
    }
    handler_ = nullptr;
    exitWith(0);
    // The platform ends the process (or run()) itself; the loop must not stop it again.
    stopSent_ = true;
}

void EventLoop::drainPosted() {
    LEXORA_ASSERT_MAIN_THREAD();
    Iteration iteration(*this);
    PostedItem item;
    // pop gives up the lock before the item runs, so an item may post more, and those run in this
    // same drain. When the drain is the outermost callback, three messages give three UserEvents
    // but one MainEventsCleared.
    while (queue_->pop(item))
        dispatchPosted(item);
}

void EventLoop::dispatchPosted(PostedItem& item) {
    if (auto* message = std::get_if<posted::Message>(&item)) {
        if (const auto* menu = std::get_if<MenuEvent>(&message->message)) {
            // Menu listeners go first, because the message is moved into the UserEvent below.
            const AppHandle app(state_);
            state_.menuListeners.deliver(app, *menu, [&](const std::string& label) {
                return windowWithLabel(label).has_value();
            });
        }
        report(run_event::UserEvent{std::move(message->message)});
    } else if (auto* windowPost = std::get_if<posted::WindowEvent>(&item)) {
        // If the window has gone since the event was posted, its label has no match and the event
        // is dropped.
        if (const auto id = windowWithLabel(windowPost->label))
            windowEvent(*id, std::move(windowPost->event));
    } else if (const auto* exit = std::get_if<posted::ExitRequest>(&item)) {
        const PreventHandle prevent;
        report(run_event::ExitRequested{exit->code, prevent});
        if (!prevent.readPrevented())
            exitWith(exit->code);
    } else if (auto* task = std::get_if<posted::Task>(&item)) {
        task->run();
    }
}

}  // namespace lexora::shell
