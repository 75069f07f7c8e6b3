#pragma once
// A semantic version (major.minor.patch[-pre-release][+build]), parsed and
// written back in its usual dotted form.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace lexora::settings {

struct SemanticVersion {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::vector<std::string> preRelease;     // dot-separated identifiers after "-"
    std::vector<std::string> buildMetadata;  // dot-separated identifiers after "+"

    // Parses the Semantic Versioning 2.0.0 grammar: numeric parts without
    // leading zeros, identifiers of [0-9A-Za-z-], numeric pre-release
    // identifiers without leading zeros.
    static Result<SemanticVersion> parse(std::string_view text);
    std::string toString() const;
    bool operator==(const SemanticVersion&) const = default;
};

}  // namespace lexora::settings
