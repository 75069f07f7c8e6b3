/*
 * Keeps the groups in a vector and finds them by a linear scan over their names. A command lookup
 * goes from the registry to the group and then to the group's own table. Access to the vector is
 * under one mutex, which is not recursive, so a group's set-up step must not call back into the
 * registry.
 */
#include "groups/command_group_registry.h"

#include <algorithm>

namespace lexora::groups {
namespace {

// The static null value lets the function return a reference that outlives the call, both for a
// missing name and for settings that are not an object.
const nlohmann::json& entryOf(const nlohmann::json& settings, const std::string& name) {
    static const nlohmann::json none;
    if (!settings.is_object())
        return none;
    const auto found = settings.find(name);
    return found == settings.end() ? none : *found;
}

}  // namespace

Result<void> CommandGroupRegistry::registerGroup(std::unique_ptr<CommandGroup> group, AppHandle& app,
                                                 const nlohmann::json& config) {
    std::lock_guard lock(mutex_);
    LEXORA_TRY(group->initialize(app, config));
    // Comes after the initialisation, so a failure leaves an earlier group of this name in place.
    // A replaced group moves to the end: with a and b registered, registering a again gives b, a.
    std::erase_if(groups_, [&](const auto& registered) { return registered->name() == group->name(); });
    groups_.push_back(std::move(group));
    return success();
}

Result<void> CommandGroupRegistry::initializeAll(AppHandle& app, const nlohmann::json& settings) {
    std::lock_guard lock(mutex_);
    for (const auto& group : groups_)
        LEXORA_TRY(group->initialize(app, entryOf(settings, group->name())));
    return success();
}

const CommandGroup* CommandGroupRegistry::find(std::string_view name) const {
    std::lock_guard lock(mutex_);
    const auto found =
        std::find_if(groups_.begin(), groups_.end(), [&](const auto& group) { return group->name() == name; });
    return found == groups_.end() ? nullptr : found->get();
}

std::vector<std::string> CommandGroupRegistry::names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& group : groups_)
        names.push_back(group->name());
    return names;
}

std::vector<std::string> CommandGroupRegistry::pageScripts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> scripts;
    for (const auto& group : groups_) {
        if (group->pageScript())
            scripts.push_back(*group->pageScript());
    }
    return scripts;
}

std::size_t CommandGroupRegistry::size() const {
    std::lock_guard lock(mutex_);
    return groups_.size();
}

bool CommandGroupRegistry::hasGroup(std::string_view name) const { return find(name) != nullptr; }

const CommandHandler* CommandGroupRegistry::findCommand(std::string_view group, std::string_view command) const {
    // Takes no lock of its own, because find locks the mutex and a second lock on the same thread
    // would hang.
    const CommandGroup* found = find(group);
    return found == nullptr ? nullptr : found->find(command);
}

}  // namespace lexora::groups
