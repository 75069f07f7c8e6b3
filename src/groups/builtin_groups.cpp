#include "groups/builtin_groups.h"

#include <algorithm>

#include "base/wire_names.h"
#include "bridge/access_authority.h"
#include "bridge/bridge_scripts.h"
#include "bridge/http_header.h"
#include "settings/permission_catalogue.h"

namespace lexora::groups {
namespace {

// Returns a reference, so the empty list for an unknown key is static and outlives the call. A
// group without a list simply gets no commands.
const std::vector<std::string>& manifestCommands(const std::string& manifestKey) {
    const auto& lists = settings::manifestCommandLists();
    const auto found = std::find_if(lists.begin(), lists.end(),
                                    [&](const auto& list) { return manifestKey == list.manifestKey; });
    static const std::vector<std::string> none;
    return found == lists.end() ? none : found->commands;
}

std::map<std::string, CommandHandler, std::less<>> refusingTable(const std::string& group) {
    std::map<std::string, CommandHandler, std::less<>> table;
    for (const std::string& command : manifestCommands("core:" + group)) {
        const std::string text = "plugin:" + group + "|" + command;
        // The handler runs after this loop has ended, so it holds its own copy of the text. For
        // group "path" and a command "x" that is "plugin:path|x".
        table.emplace(command, [text](const CommandInvocation& invocation) {
            invocation.sink->reply(bridge::BridgeReply::errorMessage(bridge::refusalMessage(text)));
        });
    }
    return table;
}

std::unique_ptr<CommandGroup> builtin(const std::string& name, std::optional<std::string> pageScript) {
    return std::make_unique<CommandGroup>(name, std::move(pageScript), refusingTable(name));
}

// The channel id: a decimal unsigned 32-bit number, optionally after a "+".
std::optional<std::uint32_t> channelId(const HeaderList& headers) {
    const std::string* value = bridge::findHeader(headers, wire::ChannelIdHeader);
    if (value == nullptr || !bridge::isVisibleAsciiValue(*value))
        return std::nullopt;
    std::string_view digits = *value;
    if (digits.starts_with('+'))
        digits.remove_prefix(1);
    return bridge::parseDecimalU32(digits);
}

// Every path replies exactly once; the early returns keep a failed lookup from reaching the data
// reply. An absent header and an unreadable id get the same error.
void fetchChannelData(const CommandInvocation& invocation) {
    const auto id = channelId(invocation.request.headers);
    if (!id) {
        invocation.sink->reply(bridge::BridgeReply::errorMessage("missing channel id header"));
        return;
    }
    auto body = invocation.channelData.take(*id);
    if (!body) {
        invocation.sink->reply(bridge::BridgeReply::errorMessage("data not found"));
        return;
    }
    if (auto* json = std::get_if<bridge::ChannelJson>(&*body)) {
        invocation.sink->reply(bridge::BridgeReply::json(std::move(json->text)));
    } else {
        invocation.sink->reply(bridge::BridgeReply::bytes(std::get<Bytes>(std::move(*body))));
    }
}

}  // namespace

// The name given here also selects the manifest list, under "core:" and the name, so a changed
// name can leave a group without commands.
std::vector<std::unique_ptr<CommandGroup>> makeBuiltinGroups() {
    std::vector<std::unique_ptr<CommandGroup>> groups;
    groups.push_back(builtin("path", bridge::pathScript()));
    groups.push_back(builtin("event", bridge::eventScript()));
    groups.push_back(builtin("window", bridge::dragRegionScript()));
    groups.push_back(builtin("webview", bridge::printOverrideScript()));
    groups.push_back(builtin("app", std::nullopt));
    groups.push_back(builtin("resources", std::nullopt));
    groups.push_back(builtin("image", std::nullopt));
    groups.push_back(builtin("menu", std::nullopt));
    return groups;
}

std::unique_ptr<CommandGroup> makeChannelGroup() {
    std::map<std::string, CommandHandler, std::less<>> table;
    // Entered by hand, since refusingTable would make the command refuse.
    table.emplace("fetch", fetchChannelData);
    return std::make_unique<CommandGroup>(kChannelGroupName, std::nullopt, std::move(table));
}

}  // namespace lexora::groups
