#pragma once
// The access authority: decides whether a command request from a page may
// run, from the resolved grant lists, and carries the permission catalogue.
//
// In this application the grant lists are empty and no application manifest
// exists, so every decision is "refused"; the decision and the gate are still
// the general ones, so that a grant list would be honoured exactly.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/result.h"
#include "base/wire_names.h"
#include "bridge/access_grant.h"
#include "bridge/request_origin.h"
#include "settings/permission_catalogue.h"

namespace lexora::bridge {

// The command text that is never subject to the access check.
inline constexpr std::string_view kChannelFetchCommand = wire::ChannelFetchCommand;

// The text of a refusal: "Command " + command + " not allowed by ACL".
std::string refusalMessage(std::string_view command);

// Values a command scope allows and denies.
struct Scope {
    std::vector<nlohmann::json> allow;
    std::vector<nlohmann::json> deny;
};

// The resolved values of one scope; made empty when the authority is built.
struct ScopeCache {
    std::vector<nlohmann::json> allow;
    std::vector<nlohmann::json> deny;
};

using GrantMap = std::map<std::string, std::vector<AccessGrant>, std::less<>>;

// What the authority is built from, besides the catalogue.
struct ResolvedAccess {
    GrantMap allowedCommands = {};
    GrantMap deniedCommands = {};
    std::map<std::uint64_t, Scope> commandScopes = {};
    std::map<std::string, Scope> globalScopes = {};
    bool hasAppManifest = false;
};

// Whether the gate subjects a command to the decision.
enum class Checked { No, Yes };

class AccessAuthority {
public:
    // Takes the catalogue and the resolved lists over and builds the empty
    // scope caches. Fails when a default set names a permission that its
    // manifest (or, for "core", the manifest it points into) lacks.
    static Result<std::unique_ptr<AccessAuthority>> build(settings::PermissionCatalogue catalogue,
                                                          ResolvedAccess resolved);

    AccessAuthority(const AccessAuthority&) = delete;
    AccessAuthority& operator=(const AccessAuthority&) = delete;

    // The lock the authority is kept behind. The IPC handler holds it for
    // each decision (and, inside it, the web view's window lock).
    std::unique_lock<std::mutex> lock() const { return std::unique_lock(mutex_); }

    // Called for every request that passed the invoke-key check, with the
    // lock held. Returns the grants that allow the command here, in stored
    // order, or nothing when it is refused.
    std::optional<std::vector<AccessGrant>> decide(std::string_view command, std::string_view windowLabel,
                                                   std::string_view webviewLabel,
                                                   const RequestOrigin& origin) const;

    // Read with the lock held, right after the decision.
    bool hasAppManifest() const { return hasAppManifest_; }

    // Whether a command is subject to the decision: a "plugin:" command
    // (case significant), or any command when the application declares a
    // manifest; never the channel fetch.
    Checked gate(std::string_view command) const;

    const settings::PermissionCatalogue& catalogue() const { return catalogue_; }
    const GrantMap& allowedCommands() const { return allowed_; }
    const GrantMap& deniedCommands() const { return denied_; }
    const std::map<std::uint64_t, Scope>& commandScopes() const { return commandScopes_; }
    const std::map<std::string, Scope>& globalScopes() const { return globalScopes_; }
    const std::map<std::uint64_t, ScopeCache>& scopeCaches() const { return scopeCaches_; }
    const ScopeCache& globalScopeCache() const { return globalScopeCache_; }

private:
    AccessAuthority() = default;

    settings::PermissionCatalogue catalogue_;
    GrantMap allowed_;
    GrantMap denied_;
    std::map<std::uint64_t, Scope> commandScopes_;
    std::map<std::string, Scope> globalScopes_;
    std::map<std::uint64_t, ScopeCache> scopeCaches_;
    ScopeCache globalScopeCache_;
    bool hasAppManifest_ = false;
    // Against a request decided on another thread than the main one, where
    // every request of this application arrives; taken before the web
    // view's window lock.
    mutable std::mutex mutex_;
};

// The authority of this application: the compiled-in catalogue, empty grant
// and scope lists, no application manifest. Called once at start-up.
Result<std::unique_ptr<AccessAuthority>> buildAccessAuthority();

}  // namespace lexora::bridge
