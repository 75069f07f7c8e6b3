#pragma once
// One resolved grant of one command: which origins, windows and web views it
// applies to.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bridge/request_origin.h"
#include "bridge/url_pattern.h"

namespace lexora::bridge {

// The origins a grant applies to: pages of the application itself (Local),
// or remote pages whose URL passes the pattern (Remote).
struct ExecutionContext {
    OriginKind kind = OriginKind::Local;
    std::optional<UrlPattern> urlPattern;  // set for Remote

    static ExecutionContext local() { return {OriginKind::Local, std::nullopt}; }
    static ExecutionContext remote(UrlPattern pattern) { return {OriginKind::Remote, std::move(pattern)}; }

    // A local context matches a local origin; a remote one a remote origin
    // whose URL passes its pattern. Never across the two.
    bool matches(const RequestOrigin& origin) const;
};

struct AccessGrant {
    ExecutionContext context;
    // Glob patterns (fnmatch: "*", "?", "[...]"), matched against the whole
    // label, letter case significant.
    std::vector<std::string> windows;
    std::vector<std::string> webviews;
    // Key into the authority's command scopes.
    std::optional<std::uint64_t> scopeId;
};

}  // namespace lexora::bridge
