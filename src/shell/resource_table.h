#pragma once
// Objects that command requests created for the page, kept by id until the
// page releases them or the application ends. The application, each window
// and each web view have one; the clean-up before exit empties them all.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace lexora::shell {

class ResourceTable {
public:
    using ResourceId = std::uint32_t;

    // Stores an object and returns its id.
    ResourceId add(std::shared_ptr<void> resource) {
        std::lock_guard lock(mutex_);
        const ResourceId id = nextId_++;
        resources_.emplace(id, std::move(resource));
        return id;
    }
    // The object under that id, or null.
    std::shared_ptr<void> get(ResourceId id) const {
        std::lock_guard lock(mutex_);
        const auto found = resources_.find(id);
        return found == resources_.end() ? nullptr : found->second;
    }
    void remove(ResourceId id) {
        std::lock_guard lock(mutex_);
        resources_.erase(id);
    }
    void clear() {
        // Released outside the lock: a resource's destructor may use the table.
        std::map<ResourceId, std::shared_ptr<void>> released;
        {
            std::lock_guard lock(mutex_);
            released.swap(resources_);
        }
    }
    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return resources_.size();
    }

private:
    mutable std::mutex mutex_;
    ResourceId nextId_ = 1;
    std::map<ResourceId, std::shared_ptr<void>> resources_;
};

}  // namespace lexora::shell
