/*
 * Holds the one mutex through each whole operation, so a stored body goes to at most one take,
 * even when two threads ask for the same id.
 */
#include "bridge/channel_data_queue.h"

namespace lexora::bridge {

void ChannelDataQueue::insert(std::uint32_t id, ChannelBody body) {
    std::lock_guard lock(mutex_);
    entries_.insert_or_assign(id, std::move(body));
}

std::optional<ChannelBody> ChannelDataQueue::take(std::uint32_t id) {
    std::lock_guard lock(mutex_);
    // Extracting unlinks the entry, so its body can be moved out; an unknown id gives an empty
    // node.
    auto node = entries_.extract(id);
    if (node.empty())
        return std::nullopt;
    return std::move(node.mapped());
}

std::size_t ChannelDataQueue::size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace lexora::bridge
