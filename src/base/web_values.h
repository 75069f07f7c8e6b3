#pragma once
// Plain values that pass between the page, the bridge, the settings and a
// backend: bytes, header lists, one request to a private scheme and its
// answer, a document-start script and a colour. They know nothing of any
// engine.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/result.h"

namespace lexora {

using Bytes = std::vector<std::uint8_t>;
using HeaderList = std::vector<std::pair<std::string, std::string>>;

// Reads a request's body from the engine when it is asked for: at most
// `limit` bytes plus one (enough to tell that a body is too long), or an
// error with a text for the page when the engine cannot hand it over as
// bytes. Called on the main thread, while the request is being handled.
using BodyReader = std::function<Result<Bytes>(std::size_t limit)>;

struct SchemeRequest {
    std::string url;     // absolute text
    std::string method;  // "POST", "OPTIONS", ...
    HeaderList headers;  // every header field with its value, as received
    // The body as read already, when readBody is empty; otherwise unread:
    // a backend whose engine may fail to hand a body over leaves it to be
    // read only by a handler that needs it (see requestBody).
    Bytes body;
    BodyReader readBody = {};
};

// The request's body: read now through readBody when the backend left it
// unread, otherwise body itself (cut to limit + 1 bytes).
inline Result<Bytes> requestBody(const SchemeRequest& request, std::size_t limit) {
    if (request.readBody)
        return request.readBody(limit);
    if (request.body.size() > limit)
        return Bytes(request.body.begin(), request.body.begin() + std::ptrdiff_t(limit + 1));
    return request.body;
}

struct SchemeResponse {
    int status = 200;
    HeaderList headers;
    Bytes body;
    bool operator==(const SchemeResponse&) const = default;
};

struct UserScript {
    std::string source;
    bool mainFrameOnly = true;  // WKUserScript forMainFrameOnly:
};

struct Rgba {
    std::uint8_t red = 0, green = 0, blue = 0, alpha = 0;
    bool operator==(const Rgba&) const = default;
};

}  // namespace lexora
