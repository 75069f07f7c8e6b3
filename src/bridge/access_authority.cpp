/*
 * Decides whether a page's command may run, testing denied grants first and then allowed ones
 * against the request's origin and labels. AccessAuthority::build checks the catalogue's default
 * sets and then moves the grants and scopes into the authority, after which the methods here only
 * read them. The gate tells whether a command is subject to the decision at all; decide does not
 * consult it, so combining the two is left to the caller.
 */
#include "bridge/access_authority.h"

#include <fnmatch.h>

#include <algorithm>

namespace lexora::bridge {
namespace {

bool globMatches(const std::string& pattern, std::string_view label) {
    // fnmatch needs NUL-terminated text; labels are short.
    const std::string text(label);
    // With no flags set, "*" also matches "/" and a leading dot. A non-zero result, whether a
    // mismatch or an error, counts as no match.
    return fnmatch(pattern.c_str(), text.c_str(), 0) == 0;
}

// An empty pattern list matches no label.
bool anyGlobMatches(const std::vector<std::string>& patterns, std::string_view label) {
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const std::string& pattern) { return globMatches(pattern, label); });
}

Result<void> checkDefaultSets(const settings::PermissionCatalogue& catalogue) {
    for (const auto& [key, manifest] : catalogue) {
        if (!manifest.defaultSet)
            continue;
        for (const std::string& id : manifest.defaultSet->permissions) {
            // "core:window:default" points into another manifest; a plain id
            // names a permission of this one.
            const auto colon = id.rfind(':');
            // Splitting at the last colon turns "core:window:default" into the catalogue key
            // "core:window" and the set name "default". The target manifest must have a default
            // set of exactly that name.
            if (colon != std::string::npos) {
                const auto target = catalogue.find(id.substr(0, colon));
                if (target == catalogue.end() || !target->second.defaultSet ||
                    target->second.defaultSet->identifier != id.substr(colon + 1))
                    return makeError("permission catalogue: " + key + " default set names unknown set " + id);
            } else if (!manifest.permissions.contains(id)) {
                return makeError("permission catalogue: " + key + " default set names unknown permission " + id);
            }
        }
    }
    return success();
}

}  // namespace

bool ExecutionContext::matches(const RequestOrigin& origin) const {
    if (kind != origin.kind)
        return false;
    if (kind == OriginKind::Local)
        return true;
    // A remote context without a pattern, or a remote origin without a URL, matches nothing.
    return urlPattern && origin.url && urlPattern->matches(*origin.url);
}

std::string refusalMessage(std::string_view command) {
    std::string message = "Command ";
    message += command;
    message += " not allowed by ACL";
    return message;
}

Result<std::unique_ptr<AccessAuthority>> AccessAuthority::build(settings::PermissionCatalogue catalogue,
                                                                ResolvedAccess resolved) {
    LEXORA_TRY(checkDefaultSets(catalogue));
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<AccessAuthority> authority(new AccessAuthority());
    authority->catalogue_ = std::move(catalogue);
    authority->allowed_ = std::move(resolved.allowedCommands);
    authority->denied_ = std::move(resolved.deniedCommands);
    authority->commandScopes_ = std::move(resolved.commandScopes);
    authority->globalScopes_ = std::move(resolved.globalScopes);
    // Walks the member, since resolved has already been moved from. Each command scope id gets one
    // empty cache.
    for (const auto& entry : authority->commandScopes_)
        authority->scopeCaches_.emplace(entry.first, ScopeCache{});
    authority->hasAppManifest_ = resolved.hasAppManifest;
    return authority;
}

// A denial is tested by origin alone: its window and web view patterns are not looked at, and one
// matching denied grant outweighs every allowed one. A command found in neither map is refused.
std::optional<std::vector<AccessGrant>> AccessAuthority::decide(std::string_view command,
                                                                std::string_view windowLabel,
                                                                std::string_view webviewLabel,
                                                                const RequestOrigin& origin) const {
    if (const auto denied = denied_.find(command); denied != denied_.end()) {
        const auto& grants = denied->second;
        if (std::any_of(grants.begin(), grants.end(),
                        [&](const AccessGrant& grant) { return grant.context.matches(origin); }))
            return std::nullopt;
    }
    const auto allowed = allowed_.find(command);
    if (allowed == allowed_.end())
        return std::nullopt;
    std::vector<AccessGrant> kept;
    for (const AccessGrant& grant : allowed->second) {
        if (!grant.context.matches(origin))
            continue;
        // One matching label is enough, so a grant naming only windows covers every web view in
        // them.
        if (anyGlobMatches(grant.webviews, webviewLabel) || anyGlobMatches(grant.windows, windowLabel))
            kept.push_back(grant);
    }
    // An empty list becomes nullopt, so a returned list holds at least one grant.
    if (kept.empty())
        return std::nullopt;
    return kept;
}

Checked AccessAuthority::gate(std::string_view command) const {
    // Must come before the prefix test, because this command also starts with "plugin:" and would
    // otherwise be checked.
    if (command == kChannelFetchCommand)
        return Checked::No;
    if (command.starts_with("plugin:") || hasAppManifest_)
        return Checked::Yes;
    return Checked::No;
}

// With these empty lists decide refuses every command, while gate still answers No for commands
// without the "plugin:" prefix.
Result<std::unique_ptr<AccessAuthority>> buildAccessAuthority() {
    return AccessAuthority::build(settings::buildPermissionCatalogue(), ResolvedAccess{});
}

}  // namespace lexora::bridge
