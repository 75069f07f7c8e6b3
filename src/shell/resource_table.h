#pragma once
// Objects that command requests created for the page, kept by id until the
// page releases them or the application ends. The application, each window
// and each web view have one; the clean-up before exit empties them all.
// Main thread only: every command request is handled there, and so is the
// clean-up; no lock.

#include <cstdint>
#include <map>
#include <memory>

namespace lexora::shell {

class ResourceTable {
public:
    using ResourceId = std::uint32_t;

    // Stores an object and returns its id.
    ResourceId add(std::shared_ptr<void> resource) {
        const ResourceId id = nextId_++;
        resources_.emplace(id, std::move(resource));
        return id;
    }
    // The object under that id, or null.
    std::shared_ptr<void> get(ResourceId id) const {
        const auto found = resources_.find(id);
        return found == resources_.end() ? nullptr : found->second;
    }
    // Each object is released once the table no longer holds it: its
    // destructor may use the table.
    void remove(ResourceId id) { const auto released = resources_.extract(id); }
    void clear() {
        std::map<ResourceId, std::shared_ptr<void>> released;
        released.swap(resources_);
    }
    std::size_t size() const { return resources_.size(); }

private:
    ResourceId nextId_ = 1;
    std::map<ResourceId, std::shared_ptr<void>> resources_;
};

}  // namespace lexora::shell
