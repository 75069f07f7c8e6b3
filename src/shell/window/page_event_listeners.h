#pragma once
// Page-side listeners of window events ("veska://close-requested", ...), by
// the label of the window they listen on. The page can only add one through
// a command request, which the access control refuses, so in this program
// the registry stays empty; the application layer still consults it. Main
// thread only (the application layer and the command requests run there): no
// lock.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lexora::shell {

class PageEventListeners {
public:
    using ListenerId = std::uint32_t;
    // Receives the event's JSON payload.
    using Listener = std::function<void(const std::string& payload)>;

    ListenerId listen(const std::string& windowLabel, const std::string& eventName, Listener listener);
    void unlisten(ListenerId id);
    bool hasListener(const std::string& windowLabel, const std::string& eventName) const;
    // Calls every listener of that window and event with the payload; returns
    // how many were called.
    std::size_t offer(const std::string& windowLabel, const std::string& eventName, const std::string& payload);
    // Forgets the listeners of a window that is gone.
    void removeWindow(const std::string& windowLabel);

private:
    struct Entry {
        std::string windowLabel;
        std::string eventName;
        Listener listener;
    };
    ListenerId nextId_ = 1;
    std::map<ListenerId, Entry> listeners_;
};

}  // namespace lexora::shell
