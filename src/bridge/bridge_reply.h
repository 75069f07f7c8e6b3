#pragma once
// The outcome of one command request: success with JSON text, success with
// raw bytes, or an error with a JSON value.

#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "base/web_values.h"

namespace lexora::bridge {

struct BridgeReply {
    struct Json {
        std::string text;
    };
    struct Bytes {
        lexora::Bytes bytes;
    };
    struct Error {
        nlohmann::json value;
    };
    std::variant<Json, Bytes, Error> outcome;

    static BridgeReply json(std::string text) { return {Json{std::move(text)}}; }
    static BridgeReply bytes(lexora::Bytes bytes) { return {Bytes{std::move(bytes)}}; }
    static BridgeReply error(nlohmann::json value) { return {Error{std::move(value)}}; }
    // A plain message: the error value is a JSON string.
    static BridgeReply errorMessage(std::string message) { return {Error{nlohmann::json(std::move(message))}}; }
};

}  // namespace lexora::bridge
