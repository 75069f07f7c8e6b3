#pragma once
// The package information that travels with the settings record.

#include <string>

#include "settings/semantic_version.h"

namespace lexora::settings {

struct PackageInfo {
    std::string name;
    SemanticVersion version;
    std::string authors;
    std::string description;
    std::string packageName;
};

}  // namespace lexora::settings
