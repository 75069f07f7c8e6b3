#pragma once
// The registered command groups, in registration order, behind one lock
// that is also held while a group initialises.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/result.h"
#include "groups/command_group.h"

namespace lexora::groups {

class CommandGroupRegistry final : public bridge::CommandTable {
public:
    // Initialises the group with its settings entry, then removes any group of
    // the same name and appends this one, all under the lock. A failed
    // initialisation registers nothing and returns the failure.
    Result<void> registerGroup(std::unique_ptr<CommandGroup> group, AppHandle& app,
                               const nlohmann::json& config = nlohmann::json());

    // Initialises every registered group once more, in registration order,
    // each with its entry of `settings` (an object by group name; a missing
    // entry is null). Stops at the first failure.
    Result<void> initializeAll(AppHandle& app, const nlohmann::json& settings = nlohmann::json());

    // The group of that name, or null. Groups are registered during start-up
    // only, before any request arrives, so the pointer stays valid.
    const CommandGroup* find(std::string_view name) const;

    // The names and page scripts, in registration order.
    std::vector<std::string> names() const;
    std::vector<std::string> pageScripts() const;
    std::size_t size() const;

    // bridge::CommandTable
    bool hasGroup(std::string_view name) const override;
    const CommandHandler* findCommand(std::string_view group, std::string_view command) const override;

private:
    // Held while a group initialises, against a command answering on a
    // background thread (none does here) that looks up a group while start-up
    // registers one on the main thread.
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<CommandGroup>> groups_;
};

}  // namespace lexora::groups
