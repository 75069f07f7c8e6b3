#pragma once
// One decoded command request, whichever way it came (request scheme or
// message channel).

#include <cstdint>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "base/url.h"
#include "base/web_values.h"

namespace lexora::bridge {

// The request body: a JSON value, or raw bytes.
using RequestBody = std::variant<nlohmann::json, Bytes>;

struct BridgeRequest {
    // "plugin:" + group + "|" + command, or a bare application command name.
    std::string command;
    std::uint32_t callback = 0;
    std::uint32_t error = 0;
    Url origin;
    RequestBody body;
    // Every request header but the payload's field, wire::PayloadHeader
    // (scheme way), or options.headers (message way).
    HeaderList headers;
    std::string invokeKey;
};

}  // namespace lexora::bridge
