#pragma once
// A handle any thread may use to post work into the event loop and wake it.
// Copyable; posting after the loop has ended drops the message silently.

#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <variant>

#include "base/main_thread.h"
#include "base/result.h"
#include "shell/run_event.h"
#include "shell/window/window_event.h"

namespace lexora::platform {
class Application;
}

namespace lexora::shell {

namespace posted {
// Handed to the application layer as UserEvent (menu events).
struct Message {
    UserMessage message;
};
// A window event produced off the window's own delegate (a drop over its web view).
struct WindowEvent {
    std::string label;
    shell::WindowEvent event;
};
// An exit with a code.
struct ExitRequest {
    std::int32_t code = 0;
};
// Work that must run on the main thread.
struct Task {
    std::function<void()> run;
};
}  // namespace posted

using PostedItem = std::variant<posted::Message, posted::WindowEvent, posted::ExitRequest, posted::Task>;

// The loop's thread-safe queue. Owned by the event loop; proxies observe it.
class PostQueue {
public:
    // Made by the event loop, on the main thread.
    explicit PostQueue(platform::Application& application) : application_(&application) {}

    // Appends and wakes the main run loop; false once the queue is closed.
    bool push(PostedItem item);
    // Takes the oldest item, if any.
    bool pop(PostedItem& item);
    // No more items are accepted; the application is not woken again.
    void close();
    bool closed();
    bool onLoopThread() const { return isProcessMainThread(); }

private:
    // Against every thread that posts (any thread may) while the main thread
    // drains and closes the queue.
    std::mutex mutex_;
    platform::Application* application_;
    std::deque<PostedItem> items_;
    bool closed_ = false;
};

class EventLoopProxy {
public:
    // Any thread: posts a message for the application layer (UserEvent).
    // False when the loop is gone; the message is then dropped.
    bool post(UserMessage message) const;
    // Any thread: posts a window event for the window with that label.
    bool postWindowEvent(std::string label, WindowEvent event) const;
    // Any thread: requests an exit with a code (ExitRequested with the code).
    bool requestExit(std::int32_t code) const;
    // Runs the work on the main thread: at once when called there, otherwise
    // posted. False when the loop is gone and the work was dropped.
    bool runOnMainThread(std::function<void()> work) const;

    // Runs the work on the main thread and waits for its result: at once when
    // called there, otherwise posted with a reply channel that this thread
    // waits on. Fails when the loop is gone before the work ran. Never call
    // it from a thread the main thread itself waits for.
    template <typename T>
    Result<T> callOnMainThread(std::function<T()> work) const {
        auto reply = std::make_shared<std::promise<T>>();
        std::future<T> answer = reply->get_future();
        // The posted work holds the only reference to the promise, so that
        // dropping it unrun breaks the reply channel.
        const bool posted =
            runOnMainThread([reply = std::move(reply), work = std::move(work)] { reply->set_value(work()); });
        if (!posted)
            return makeError("the event loop is gone");
        // The reply channel breaks when the loop drops the work unrun.
        try {
            return answer.get();
        } catch (const std::future_error&) {
            return makeError("the event loop is gone");
        }
    }

private:
    friend class EventLoop;
    explicit EventLoopProxy(std::weak_ptr<PostQueue> queue) : queue_(std::move(queue)) {}
    std::weak_ptr<PostQueue> queue_;
};

}  // namespace lexora::shell
