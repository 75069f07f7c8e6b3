/*
 * Carries work from any thread to the event loop through one locked first-in, first-out queue.
 * Proxies reach the queue through a weak pointer and return false when it is gone or closed, so a
 * caller can tell that its item was dropped.
 */
#include "shell/event_loop_proxy.h"

#include "shell/platform/application.h"

namespace lexora::shell {

bool PostQueue::push(PostedItem item) {
    // The application is woken under the lock, so that no wake-up reaches an
    // application whose loop has closed the queue.
    std::lock_guard lock(mutex_);
    if (closed_)
        return false;
    items_.push_back(std::move(item));
    application_->wakeUp();
    return true;
}

bool PostQueue::pop(PostedItem& item) {
    std::lock_guard lock(mutex_);
    if (items_.empty())
        return false;
    item = std::move(items_.front());
    items_.pop_front();
    return true;
}

bool PostQueue::closed() {
    std::lock_guard lock(mutex_);
    return closed_;
}

void PostQueue::close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    // Destroying unrun tasks also destroys the promises they hold, which releases threads waiting
    // in callOnMainThread with an error.
    items_.clear();
}

bool EventLoopProxy::post(UserMessage message) const {
    const auto queue = queue_.lock();
    return queue && queue->push(posted::Message{std::move(message)});
}

bool EventLoopProxy::postWindowEvent(std::string label, WindowEvent event) const {
    const auto queue = queue_.lock();
    return queue && queue->push(posted::WindowEvent{std::move(label), std::move(event)});
}

bool EventLoopProxy::requestExit(std::int32_t code) const {
    const auto queue = queue_.lock();
    return queue && queue->push(posted::ExitRequest{code});
}

bool EventLoopProxy::runOnMainThread(std::function<void()> work) const {
    const auto queue = queue_.lock();
    if (!queue)
        return false;
    // On the main thread the work runs at once, ahead of items already queued; if it were queued,
    // callOnMainThread would wait for a reply that only this thread can give.
    if (queue->onLoopThread()) {
        if (queue->closed())
            return false;
        work();
        return true;
    }
    return queue->push(posted::Task{std::move(work)});
}

}  // namespace lexora::shell
