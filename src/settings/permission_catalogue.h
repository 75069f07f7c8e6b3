#pragma once
// The permission catalogue: the permissions every command group defines,
// compiled in and built at start-up together with the settings record.
//
// No decision of this application reads the catalogue (the grant lists are
// empty); it is carried so that the access authority holds the same data a
// general build would resolve grants from.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lexora::settings {

// One permission: the commands it allows and the commands it denies.
struct Permission {
    std::string identifier;
    std::vector<std::string> commandsAllowed;
    std::vector<std::string> commandsDenied;
};

// A named list of permission identifiers. Inside a manifest an identifier is
// local ("allow-version"); across manifests it is "manifest:identifier".
struct PermissionSet {
    std::string identifier;
    std::vector<std::string> permissions;
};

// The permissions of one command group (or of "core", which only holds a
// default set naming the default sets of the others).
struct Manifest {
    std::optional<PermissionSet> defaultSet;
    // Ordered by identifier in byte order, so every "allow-" comes before
    // every "deny-".
    std::map<std::string, Permission> permissions;
};

// Manifest key ("core", "core:app", ...) to manifest.
using PermissionCatalogue = std::map<std::string, Manifest>;

// The command names a manifest defines permissions for, in byte order.
struct ManifestCommands {
    const char* manifestKey;
    std::vector<std::string> commands;
};

// The command lists of the nine command-group manifests.
const std::vector<ManifestCommands>& manifestCommandLists();

// "allow-" or "deny-" + the command name with every "_" written as "-".
std::string allowPermissionId(const std::string& command);
std::string denyPermissionId(const std::string& command);

// Builds the catalogue: ten manifests, 318 permissions.
PermissionCatalogue buildPermissionCatalogue();

}  // namespace lexora::settings
