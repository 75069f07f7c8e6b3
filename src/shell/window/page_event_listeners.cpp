#include "shell/window/page_event_listeners.h"

namespace lexora::shell {

PageEventListeners::ListenerId PageEventListeners::listen(const std::string& windowLabel,
                                                          const std::string& eventName, Listener listener) {
    const ListenerId id = nextId_++;
    listeners_.emplace(id, Entry{windowLabel, eventName, std::move(listener)});
    return id;
}

void PageEventListeners::unlisten(ListenerId id) {
    listeners_.erase(id);
}

bool PageEventListeners::hasListener(const std::string& windowLabel, const std::string& eventName) const {
    for (const auto& [id, entry] : listeners_) {
        if (entry.windowLabel == windowLabel && entry.eventName == eventName)
            return true;
    }
    return false;
}

std::size_t PageEventListeners::offer(const std::string& windowLabel, const std::string& eventName,
                                      const std::string& payload) {
    // Called from a copy, so that a listener may listen or unlisten.
    std::vector<Listener> matching;
    for (const auto& [id, entry] : listeners_) {
        if (entry.windowLabel == windowLabel && entry.eventName == eventName)
            matching.push_back(entry.listener);
    }
    for (const auto& listener : matching)
        listener(payload);
    return matching.size();
}

void PageEventListeners::removeWindow(const std::string& windowLabel) {
    std::erase_if(listeners_, [&](const auto& entry) { return entry.second.windowLabel == windowLabel; });
}

}  // namespace lexora::shell
