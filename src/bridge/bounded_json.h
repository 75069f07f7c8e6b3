#pragma once
// Reading the JSON a page sends, with bounds: a streaming reader that stops
// at the first array or object nested deeper than kMaxJsonDepth, and error
// texts that echo at most a short prefix of the input.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/request_limits.h"
#include "base/result.h"

namespace lexora::bridge {

// "JSON is nested deeper than 128 levels".
std::string jsonTooDeepMessage();
// "request body is larger than 1048576 bytes", for the request scheme.
std::string bodyTooLargeMessage();
// "message is larger than 1048576 bytes", for the message channel.
std::string messageTooLargeMessage();

// Page input echoed in an error text: at most kEchoPrefixBytes of it (cut at
// a character boundary), followed by "…" when it was longer.
inline constexpr std::size_t kEchoPrefixBytes = 64;
std::string echoed(std::string_view input);

// The JSON reader's message for a parse error, with the input it read last
// (which may be a whole unterminated string or a number of any length) cut
// to a short prefix.
std::string readerMessage(const nlohmann::json::exception& error, const std::string& lastToken);

// Builds a JSON value from the reader's events (nlohmann's SAX interface),
// as the reader's own document parser does (a repeated member name keeps the
// last value), and refuses to go deeper than kMaxJsonDepth.
class JsonValueBuilder {
public:
    using json = nlohmann::json;

    bool null() { return put(nullptr); }
    bool boolean(bool value) { return put(value); }
    bool number_integer(json::number_integer_t value) { return put(value); }
    bool number_unsigned(json::number_unsigned_t value) { return put(value); }
    bool number_float(json::number_float_t value, const json::string_t&) { return put(value); }
    bool string(json::string_t& value) { return put(std::move(value)); }
    bool binary(json::binary_t& value) { return put(json::binary(std::move(value))); }
    bool start_object(std::size_t) { return open(json::object()); }
    bool key(json::string_t& name);
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(json::array()); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string& lastToken, const nlohmann::detail::exception& error);

    // A value that is not a container, placed where the reader is.
    template <typename Value>
    bool value(Value&& value) {
        return put(std::forward<Value>(value));
    }
    // Set once reading stopped: the refusal's text.
    const std::string& error() const { return error_; }
    json take() { return std::move(root_); }

    // Starts again with an empty value, at the given depth of an enclosing
    // text (which counts towards the limit).
    void reset(std::size_t enclosingDepth);

private:
    template <typename Value>
    bool put(Value&& value) {
        if (stack_.empty()) {
            root_ = json(std::forward<Value>(value));
        } else if (stack_.back()->is_array()) {
            stack_.back()->emplace_back(std::forward<Value>(value));
        } else {
            *member_ = json(std::forward<Value>(value));
        }
        return true;
    }
    bool open(json&& container);
    bool close();

    json root_;
    std::vector<json*> stack_;
    json* member_ = nullptr;
    std::size_t enclosingDepth_ = 0;
    std::string error_;
};

// A whole JSON text read into a value, within the depth limit.
Result<nlohmann::json> parseBoundedJson(std::string_view text);

}  // namespace lexora::bridge
