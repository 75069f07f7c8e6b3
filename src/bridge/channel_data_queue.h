#pragma once
// Reply bodies stored under a channel id for the channel-fetch command to
// take out. Shared by the application (a state object) and locked on each use.
// Nothing in this application stores data, so it stays empty.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "base/web_values.h"

namespace lexora::bridge {

struct ChannelJson {
    std::string text;
    bool operator==(const ChannelJson&) const = default;
};
using ChannelBody = std::variant<ChannelJson, Bytes>;

class ChannelDataQueue {
public:
    // Stores a body under an id, replacing an earlier one.
    void insert(std::uint32_t id, ChannelBody body);
    // Takes the body stored under an id out of the queue.
    std::optional<ChannelBody> take(std::uint32_t id);
    std::size_t size() const;

private:
    // Against a command answering on a background thread (none stores data
    // here) while the channel fetch takes data out on the main thread.
    mutable std::mutex mutex_;
    std::map<std::uint32_t, ChannelBody> entries_;
};

}  // namespace lexora::bridge
