#pragma once
// The event loop: the application delegate of the native application, the
// window registry, and the one stream of run events handed to the
// application layer on the main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/main_thread.h"
#include "base/result.h"
#include "shell/app_state.h"
#include "shell/event_loop_proxy.h"
#include "shell/platform/application.h"
#include "shell/resource_table.h"
#include "shell/run_event.h"
#include "shell/window/window_event.h"
#include "shell/window/window_id.h"

namespace lexora::shell {

class WebViewHost;

using WindowEventListener = std::function<void(const WindowEvent&)>;
using WindowListenerId = std::uint32_t;

// A window the loop takes into its registry. The delegate outlives the native
// window; each web view host outlives its native web view.
struct NewWindow {
    WindowId id{};
    std::string label;
    std::unique_ptr<platform::WindowDelegate> delegate;
    std::unique_ptr<platform::Window> native;
    std::vector<std::unique_ptr<WebViewHost>> webViews;
};

class EventLoop final : public platform::ApplicationDelegate {
public:
    // Main thread only. The application and the state outlive the loop.
    static Result<std::unique_ptr<EventLoop>> create(platform::Application& application, AppState& state);
    ~EventLoop() override;
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    EventLoopProxy proxy() const;

    // Runs the platform loop with the handler until the loop ends; returns
    // the process exit code (0 after a normal end). Once per loop.
    int run(RunEventHandler handler);

    platform::Application& application() const { return application_; }
    AppState& state() const { return state_; }

    // Window registry (main thread).
    WindowId reserveWindowId();
    void addWindow(NewWindow window);
    // Listeners receive each event of the window before (CloseRequested) or
    // after (Destroyed) the run event, in id order.
    std::optional<WindowListenerId> addWindowEventListener(WindowId id, WindowEventListener listener);
    std::size_t windowCount() const { return windows_.size(); }
    std::optional<WindowId> windowWithLabel(const std::string& label) const;
    // The native window while it lives; null once it is being closed.
    platform::Window* nativeWindow(WindowId id) const;
    ResourceTable* windowResources(WindowId id) const;
    std::vector<WebViewHost*> webViewsOf(WindowId id) const;
    std::optional<std::string> focusedWebView(WindowId id) const;
    std::vector<WindowId> windowIds() const;

    // Called by the window delegates (main thread).
    void windowCloseRequested(WindowId id);
    void windowWillClose(WindowId id);
    void windowEvent(WindowId id, WindowEvent event);

    // Wraps a platform callback that enters the core outside the application
    // delegate (a window or web view delegate call): housekeeping and a
    // pending exit run when the outermost one returns.
    class Iteration {
    public:
        explicit Iteration(EventLoop& loop) : loop_(loop) { ++loop_.depth_; }
        ~Iteration();
        Iteration(const Iteration&) = delete;
        Iteration& operator=(const Iteration&) = delete;

    private:
        EventLoop& loop_;
    };

    // platform::ApplicationDelegate
    void didFinishLaunching() override;
    bool shouldHandleReopen(bool hasVisibleWindows) override;
    platform::Relaunch relaunched(bool hasVisibleWindows) override;
    void openUrls(const std::vector<std::string>& urls) override;
    void willTerminate() override;
    void drainPosted() override;
    // Always true: the application restores no state, and says so securely.
    bool supportsSecureRestorableState() override {
        LEXORA_ASSERT_MAIN_THREAD();
        return true;
    }

private:
    struct ListenerMap {
        std::mutex mutex;
        WindowListenerId nextId = 1;
        std::map<WindowListenerId, WindowEventListener> listeners;
    };
    struct WindowEntry {
        std::string label;
        std::unique_ptr<platform::WindowDelegate> delegate;
        std::unique_ptr<platform::Window> native;
        std::vector<std::unique_ptr<WebViewHost>> webViews;
        std::unique_ptr<ListenerMap> listeners;
        std::unique_ptr<ResourceTable> resources;
        std::optional<std::string> focusedWebView;
    };

    EventLoop(platform::Application& application, AppState& state);

    void report(const RunEvent& event);
    void callListeners(WindowEntry& entry, const WindowEvent& event);
    void dispatchPosted(PostedItem& item);
    void exitWith(std::int32_t code);
    void endIteration();
    // Before the loop stops: every file chooser a page still has open ends
    // as cancelled, so that no page waits on a panel that will never answer.
    void cancelOpenPanels();

    platform::Application& application_;
    AppState& state_;
    std::shared_ptr<PostQueue> queue_;
    RunEventHandler handler_;
    std::map<WindowId, WindowEntry> windows_;
    // Windows and parts of windows that are gone, released when the current
    // platform callback has returned, so that nothing is destroyed while a
    // backend frame that uses it is still on the stack.
    std::vector<WindowEntry> retired_;
    std::uint64_t nextWindowId_ = 1;
    int depth_ = 0;
    bool ran_ = false;
    bool exitReported_ = false;
    bool stopSent_ = false;
    std::optional<std::int32_t> exitCode_;
};

}  // namespace lexora::shell
