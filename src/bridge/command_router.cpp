#include "bridge/command_router.h"

#include <cstdio>

#include "base/wire_names.h"

namespace lexora::bridge {

RequestOrigin classifyOrigin(const Url& origin, const Url& siteUrl) {
    if (origin.scheme() == wire::AssetScheme && origin.host() == wire::SchemeHost)
        return RequestOrigin::local();
    if (origin.sameOrigin(siteUrl))
        return RequestOrigin::local();
    return RequestOrigin::remote(origin);
}

// "plugin:event|listen|x" gives "event" and "listen"; the rest is ignored. The results are views
// into the text, which must outlive them.
std::optional<GroupCommand> parseGroupCommand(std::string_view text) {
    constexpr std::string_view prefix = "plugin:";
    if (!text.starts_with(prefix))
        return std::nullopt;
    text.remove_prefix(prefix.size());
    const auto bar = text.find('|');
    if (bar == std::string_view::npos)
        return GroupCommand{text, {}};
    std::string_view command = text.substr(bar + 1);
    command = command.substr(0, command.find('|'));
    return GroupCommand{text.substr(0, bar), command};
}

bool CommandRouter::acceptsKey(const std::string& webviewLabel, std::string_view invokeKey) const {
    if (keys_.accepts(webviewLabel, invokeKey))
        return true;
    if (context_.wrongInvokeKey)
        context_.wrongInvokeKey();
    return false;
}

void CommandRouter::route(const BridgeRequest& request, const std::string& webviewLabel,
                          std::shared_ptr<ReplySink> sink) const {
    const RequestOrigin origin = classifyOrigin(request.origin, context_.siteUrl);

    if (!acceptsKey(webviewLabel, request.invokeKey))
        return;  // the sink is dropped unused: the page gets no answer

    std::optional<std::vector<AccessGrant>> grants;
    Checked checked;
    {
        const auto lock = context_.authority.lock();
        const std::string windowLabel = context_.windowLabelOf(webviewLabel).value_or(std::string());
        grants = context_.authority.decide(request.command, windowLabel, webviewLabel, origin);
        checked = context_.authority.gate(request.command);
    }

    if (checked == Checked::Yes && !grants) {
        sink->reply(BridgeReply::errorMessage(refusalMessage(request.command)));
        if (context_.commandRefused)
            context_.commandRefused(webviewLabel, request.command);
        return;
    }

    const auto groupCommand = parseGroupCommand(request.command);
    if (!groupCommand) {
        // The application defines no commands of its own.
        sink->reply(BridgeReply::errorMessage("Command " + request.command + " not found"));
        return;
    }
    if (!context_.groups.hasGroup(groupCommand->group)) {
        sink->reply(BridgeReply::errorMessage("plugin " + std::string(groupCommand->group) + " not found"));
        return;
    }
    const CommandHandler* handler = context_.groups.findCommand(groupCommand->group, groupCommand->command);
    if (handler == nullptr) {
        sink->reply(BridgeReply::errorMessage("Command " + std::string(groupCommand->command) + " not found"));
        return;
    }
    static const std::vector<AccessGrant> noGrants;
    (*handler)(CommandInvocation{request, std::move(sink), grants ? *grants : noGrants,
                                         context_.channelData});
}

}  // namespace lexora::bridge
