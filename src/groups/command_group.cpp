/*
 * Keeps what a command group was built with, looks handlers up by command name and runs the set-up
 * step.
 */
#include "groups/command_group.h"

namespace lexora::groups {

CommandGroup::CommandGroup(std::string name, std::optional<std::string> pageScript,
                           std::map<std::string, CommandHandler, std::less<>> commands, GroupSetup setup)
    : name_(std::move(name)),
      pageScript_(std::move(pageScript)),
      commands_(std::move(commands)),
      setup_(std::move(setup)) {}

const CommandHandler* CommandGroup::find(std::string_view command) const {
    const auto found = commands_.find(command);
    return found == commands_.end() ? nullptr : &found->second;
}

Result<void> CommandGroup::initialize(AppHandle& app, const nlohmann::json& config) {
    // The flag is set only after the set-up succeeds, so a failed call leaves it false and the
    // next call runs the set-up again.
    if (!initialized_ && setup_)
        LEXORA_TRY(setup_(app, config));
    initialized_ = true;
    app_ = &app;
    return success();
}

}  // namespace lexora::groups
