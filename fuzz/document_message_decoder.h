#pragma once
// The message decoder written the plain way, over a whole JSON document: the
// text parsed into a value, then each member looked up in the order of the
// checks. The streaming decoder of the application must give exactly its
// results and error texts (apart from its own limits and the cut of echoed
// input), which is what the script_message target checks.

#include <limits>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/result.h"
#include "bridge/bridge_request.h"
#include "bridge/http_header.h"

namespace lexora::fuzz {

namespace document_decoder {

inline Error missing(const char* field) { return makeError(std::string("missing field `") + field + "`"); }

inline Error invalidType(const char* field, const char* expected) {
    return makeError(std::string("invalid type for field `") + field + "`: expected " + expected);
}

inline Result<std::uint32_t> u32Member(const nlohmann::json& object, const char* field) {
    const auto found = object.find(field);
    if (found == object.end())
        return missing(field);
    if (!found->is_number_unsigned() || found->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max())
        return invalidType(field, "an unsigned 32-bit integer");
    return static_cast<std::uint32_t>(found->get<std::uint64_t>());
}

inline Result<std::string> stringMember(const nlohmann::json& object, const char* field) {
    const auto found = object.find(field);
    if (found == object.end())
        return missing(field);
    if (!found->is_string())
        return invalidType(field, "a string");
    return found->get<std::string>();
}

inline Result<lexora::HeaderList> headersOf(const nlohmann::json& object) {
    lexora::HeaderList headers;
    const auto options = object.find("options");
    if (options == object.end() || options->is_null())
        return headers;
    if (!options->is_object())
        return invalidType("options", "an object or null");
    if (const auto blocked = options->find("customProtocolIpcBlocked");
        blocked != options->end() && !blocked->is_boolean())
        return invalidType("customProtocolIpcBlocked", "a boolean");
    const auto members = options->find("headers");
    if (members == options->end())
        return headers;
    if (!members->is_object())
        return invalidType("headers", "an object");
    for (const auto& [name, value] : members->items()) {
        if (!value.is_string())
            return makeError("invalid type for header `" + name + "`: expected a string");
        const std::string& text = value.get_ref<const std::string&>();
        if (!bridge::isValidHeaderName(name) || !bridge::isValidHeaderValue(text))
            return makeError("invalid header `" + name + "` `" + text + "`");
        headers.emplace_back(name, text);
    }
    return headers;
}

}  // namespace document_decoder

inline Result<bridge::BridgeRequest> decodeMessageDocument(std::string_view text, const Url& pageUrl) {
    using namespace document_decoder;
    nlohmann::json message;
    try {
        message = nlohmann::json::parse(text.data(), text.data() + text.size());
    } catch (const nlohmann::json::exception& e) {
        return makeError(e.what());
    }
    if (!message.is_object())
        return makeError("invalid type: expected a JSON object");
    auto command = stringMember(message, "cmd");
    if (!command)
        return command.takeError();
    auto callback = u32Member(message, "callback");
    if (!callback)
        return callback.takeError();
    auto error = u32Member(message, "error");
    if (!error)
        return error.takeError();
    const auto payload = message.find("payload");
    if (payload == message.end())
        return missing("payload");
    auto headers = headersOf(message);
    if (!headers)
        return headers.takeError();
    auto key = stringMember(message, "__VESKA_INVOKE_KEY__");
    if (!key)
        return key.takeError();
    return bridge::BridgeRequest{std::move(command).value(), callback.value(), error.value(), pageUrl,
                                 std::move(*payload),        std::move(headers).value(), std::move(key).value()};
}

// The deepest nesting of arrays and objects in a text (brackets outside
// strings), as far as the reader reads it: it takes a NUL byte outside a
// string for the end of the input.
inline std::size_t nestingDepth(std::string_view text) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0' && !inString)
            break;
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// Whether a message equals the document reader's, but for the parts of page
// input the application cuts to a prefix ending in "…": every piece between
// cuts must follow in the full message in order, the first at its start.
inline bool sameButForCuts(std::string_view cut, std::string_view full) {
    constexpr std::string_view ellipsis = "\u2026";
    std::size_t at = 0;
    bool first = true;
    for (;;) {
        const std::size_t end = cut.find(ellipsis);
        const std::string_view piece = cut.substr(0, end);
        // The last piece ends the message; the others are found in order.
        const std::size_t found =
            end == std::string_view::npos
                ? (full.ends_with(piece) && full.size() - piece.size() >= at ? full.size() - piece.size()
                                                                             : std::string_view::npos)
                : full.find(piece, at);
        if (found == std::string_view::npos || (first && found != 0))
            return false;
        at = found + piece.size();
        first = false;
        if (end == std::string_view::npos)
            return at == full.size();
        cut.remove_prefix(end + ellipsis.size());
    }
}

}  // namespace lexora::fuzz
