#pragma once
// Routes a decoded command request: classifies its origin, checks the
// invoke key, asks the access authority, and hands it to its command group
// (or answers "not found"). Every accepted request is answered through its
// reply sink exactly once; a request with a wrong key is dropped unanswered.

#include <memory>
#include <string>

#include "bridge/bridge_request.h"
#include "bridge/document_keys.h"
#include "bridge/ipc_context.h"
#include "bridge/reply_sink.h"
#include "bridge/request_origin.h"

namespace lexora::bridge {

// Local: the application's own scheme ("veska" on localhost) or the LMS
// site's scheme, host and port. Anything else is remote.
RequestOrigin classifyOrigin(const Url& origin, const Url& siteUrl);

// A "plugin:" command split into group and command name: the group runs to
// the first "|", the command from there to the next "|" (empty without one).
struct GroupCommand {
    std::string_view group;
    std::string_view command;
};
std::optional<GroupCommand> parseGroupCommand(std::string_view text);

class CommandRouter {
public:
    // keys: the keys each web view's documents may hold.
    CommandRouter(const IpcContext& context, const DocumentKeyTable& keys) : context_(context), keys_(keys) {}

    void route(const BridgeRequest& request, const std::string& webviewLabel,
               std::shared_ptr<ReplySink> sink) const;

    // The key check of route(), for a way that checks the key before it has
    // decoded all of a request: true when the key is one a document of that
    // web view may hold; a wrong one is reported as route() reports it.
    bool acceptsKey(const std::string& webviewLabel, std::string_view invokeKey) const;

private:
    const IpcContext& context_;
    const DocumentKeyTable& keys_;
};

}  // namespace lexora::bridge
