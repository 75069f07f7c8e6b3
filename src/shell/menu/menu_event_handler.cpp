#include "shell/menu/menu_event_handler.h"

#include <mutex>

namespace lexora::shell {
namespace {

struct MenuEventState {
    // Menu events may be reported on any thread, while start-up sets the
    // handler on the main thread.
    std::mutex mutex;
    MenuEventHandler handler;
    std::vector<std::string> queued;
};

MenuEventState& menuEventState() {
    static MenuEventState state;
    return state;
}

}  // namespace

void setMenuEventHandler(MenuEventHandler handler) {
    auto& state = menuEventState();
    std::lock_guard lock(state.mutex);
    state.handler = std::move(handler);
}

void dispatchMenuEvent(const std::string& itemId) {
    auto& state = menuEventState();
    MenuEventHandler handler;
    {
        std::lock_guard lock(state.mutex);
        if (!state.handler) {
            state.queued.push_back(itemId);
            return;
        }
        handler = state.handler;
    }
    // Called outside the lock: the handler posts into the event loop.
    handler(itemId);
}

std::vector<std::string> takeQueuedMenuEvents() {
    auto& state = menuEventState();
    std::lock_guard lock(state.mutex);
    std::vector<std::string> queued;
    queued.swap(state.queued);
    return queued;
}

}  // namespace lexora::shell
