#pragma once
// The built-in command groups 1 to 8 and the channel group.

#include <memory>
#include <vector>

#include "base/wire_names.h"
#include "groups/command_group.h"

namespace lexora::groups {

// Groups 1 to 8 in registration order: "path", "event", "window", "webview",
// "app", "resources", "image", "menu". The first four carry the path script,
// the event script, the drag-region script and the print override.
//
// Each group's command table lists the commands its permission manifest
// names. The access list never allows any of them, so the router refuses them
// before they are looked up; should one be reached anyway, its handler answers
// with the same refusal, so that nothing of the native side is exposed.
std::vector<std::unique_ptr<CommandGroup>> makeBuiltinGroups();

// Group 9, "__VESKA_CHANNEL__", with its one command `fetch`: takes the body
// stored under the request's `Veska-Channel-Id` out of the channel data queue.
std::unique_ptr<CommandGroup> makeChannelGroup();

// The name of the channel group.
inline constexpr const char* kChannelGroupName = wire::ChannelGroup;

}  // namespace lexora::groups
