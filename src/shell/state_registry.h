#pragma once
// The typed state registry: at most one shared state object per type,
// installed at start-up and reachable through the application handle.

#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

namespace lexora {

class StateRegistry {
public:
    // Installs a state object; returns false (and keeps the first) when one
    // of that type exists already.
    template <typename T>
    bool manage(std::shared_ptr<T> object) {
        std::lock_guard lock(mutex_);
        return objects_.emplace(std::type_index(typeid(T)), std::move(object)).second;
    }

    // The state object of that type, or null when none was installed.
    template <typename T>
    std::shared_ptr<T> get() const {
        std::lock_guard lock(mutex_);
        const auto found = objects_.find(std::type_index(typeid(T)));
        return found == objects_.end() ? nullptr : std::static_pointer_cast<T>(found->second);
    }

    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return objects_.size();
    }

private:
    mutable std::mutex mutex_;
    std::map<std::type_index, std::shared_ptr<void>> objects_;
};

}  // namespace lexora
