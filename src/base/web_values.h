#pragma once
// Plain values that pass between the page, the bridge, the settings and a
// backend: bytes, header lists, one request to a private scheme and its
// answer, a document-start script and a colour. They know nothing of any
// engine.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace lexora {

using Bytes = std::vector<std::uint8_t>;
using HeaderList = std::vector<std::pair<std::string, std::string>>;

// A request to one of the application's schemes as a handler sees it. It
// has no body: no handler reads one (the bridge's payload travels in a header
// field), so no backend ever asks its engine for a request's body.
struct SchemeRequest {
    std::string url;     // absolute text
    std::string method;  // "POST", "OPTIONS", ...
    HeaderList headers;  // every header field with its value, as received
};

struct SchemeResponse {
    int status = 200;
    HeaderList headers;
    Bytes body;
    bool operator==(const SchemeResponse&) const = default;
};

// Where a document-start script runs: with the page's own scripts, or in a
// script world of the application's own that the page's scripts cannot
// reach (WKContentWorld, a WebKitGTK script world).
enum class ScriptWorld { Page, Application };

struct UserScript {
    std::string source;
    bool mainFrameOnly = true;  // WKUserScript forMainFrameOnly:
    ScriptWorld world = ScriptWorld::Page;
    bool operator==(const UserScript&) const = default;
};

struct Rgba {
    std::uint8_t red = 0, green = 0, blue = 0, alpha = 0;
    bool operator==(const Rgba&) const = default;
};

}  // namespace lexora
