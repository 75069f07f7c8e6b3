#pragma once
// What the router hands an accepted request to: a table of command handlers
// by group and command name. The command groups fill it; the bridge only
// looks handlers up, so it knows no group.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "bridge/access_grant.h"
#include "bridge/bridge_request.h"
#include "bridge/channel_data_queue.h"
#include "bridge/reply_sink.h"

namespace lexora::bridge {

// What a command handler gets for one request. The references are valid for
// the duration of the handler call only; a handler that answers later keeps
// the sink and copies what it needs of the request.
struct CommandInvocation {
    const BridgeRequest& request;
    std::shared_ptr<ReplySink> sink;
    // The grants that allowed the command (empty for an unchecked command).
    const std::vector<AccessGrant>& grants;
    ChannelDataQueue& channelData;
};

// Called on the thread that handles the request; must answer through
// invocation.sink exactly once (now or later).
using CommandHandler = std::function<void(const CommandInvocation& invocation)>;

class CommandTable {
public:
    virtual ~CommandTable() = default;
    // Whether a group of that name is registered.
    virtual bool hasGroup(std::string_view group) const = 0;
    // The handler of the group's command, or null when there is none.
    virtual const CommandHandler* findCommand(std::string_view group, std::string_view command) const = 0;
};

}  // namespace lexora::bridge
