#pragma once
// Where a command request comes from, as the router classifies it: a page of
// the application itself (its own scheme or the LMS site), or any other page.

#include <optional>

#include "base/url.h"

namespace lexora::bridge {

enum class OriginKind { Local, Remote };

struct RequestOrigin {
    OriginKind kind = OriginKind::Local;
    // Set for a remote origin: the URL the grants' URL patterns are matched against.
    std::optional<Url> url;

    static RequestOrigin local() { return {OriginKind::Local, std::nullopt}; }
    static RequestOrigin remote(Url url) { return {OriginKind::Remote, std::move(url)}; }
};

}  // namespace lexora::bridge
