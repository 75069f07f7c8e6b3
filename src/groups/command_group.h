#pragma once
// A command group: a name, an optional page script, a table of command
// handlers and an initialisation step.
//
// The page addresses a command of a group as "plugin:" + group + "|" +
// command. The router finds the group by name and the handler by command
// name; the handler answers through the request's reply sink exactly once.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/result.h"
#include "bridge/command_table.h"

namespace lexora {
class AppHandle;
}

namespace lexora::groups {

// A handler and what it gets, as the bridge's router calls it.
using bridge::CommandHandler;
using bridge::CommandInvocation;

// Called at registration and again in the second initialisation pass, with
// the group's entry of the command-group settings; a failure ends start-up.
using GroupSetup = std::function<Result<void>(AppHandle& app, const nlohmann::json& config)>;

class CommandGroup {
public:
    CommandGroup(std::string name, std::optional<std::string> pageScript,
                 std::map<std::string, CommandHandler, std::less<>> commands, GroupSetup setup = {});

    const std::string& name() const { return name_; }
    const std::optional<std::string>& pageScript() const { return pageScript_; }
    const std::map<std::string, CommandHandler, std::less<>>& commands() const { return commands_; }

    // The handler of a command, or null when the group does not handle it.
    const CommandHandler* find(std::string_view command) const;

    // Hands the group the application handle. The one-time set-up runs only
    // on the first call; later calls only replace the handle.
    Result<void> initialize(AppHandle& app, const nlohmann::json& config);

    bool initialized() const { return initialized_; }
    // The handle of the latest initialisation, or null before the first.
    AppHandle* app() const { return app_; }

private:
    std::string name_;
    std::optional<std::string> pageScript_;
    std::map<std::string, CommandHandler, std::less<>> commands_;
    GroupSetup setup_;
    bool initialized_ = false;
    AppHandle* app_ = nullptr;
};

}  // namespace lexora::groups
