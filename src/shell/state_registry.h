#pragma once
// The typed state registry: at most one shared state object per type,
// installed at start-up and reachable through the application handle.
// Filled on the main thread during start-up, before the event loop runs and
// before any thread that could read it exists; only read afterwards, so it
// needs no lock.

#include <map>
#include <memory>
#include <typeindex>

#include "base/main_thread.h"

namespace lexora {

class StateRegistry {
public:
    // Start-up only: installs a state object; returns false (and keeps the
    // first) when one of that type exists already.
    template <typename T>
    bool manage(std::shared_ptr<T> object) {
        LEXORA_ASSERT_MAIN_THREAD();
        return objects_.emplace(std::type_index(typeid(T)), std::move(object)).second;
    }

    // The state object of that type, or null when none was installed.
    template <typename T>
    std::shared_ptr<T> get() const {
        const auto found = objects_.find(std::type_index(typeid(T)));
        return found == objects_.end() ? nullptr : std::static_pointer_cast<T>(found->second);
    }

    std::size_t size() const {
        return objects_.size();
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> objects_;
};

}  // namespace lexora
