#include "bridge/script_message_decoder.h"

#include <limits>

#include "bridge/http_header.h"

namespace lexora::bridge {
namespace {

Error missing(const char* field) { return makeError(std::string("missing field `") + field + "`"); }

Error invalidType(const char* field, const char* expected) {
    return makeError(std::string("invalid type for field `") + field + "`: expected " + expected);
}

Result<std::uint32_t> u32Member(const nlohmann::json& object, const char* field) {
    const auto found = object.find(field);
    if (found == object.end())
        return missing(field);
    if (!found->is_number_unsigned() || found->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max())
        return invalidType(field, "an unsigned 32-bit integer");
    return static_cast<std::uint32_t>(found->get<std::uint64_t>());
}

Result<std::string> stringMember(const nlohmann::json& object, const char* field) {
    const auto found = object.find(field);
    if (found == object.end())
        return missing(field);
    if (!found->is_string())
        return invalidType(field, "a string");
    return found->get<std::string>();
}

Result<HeaderList> headersOf(const nlohmann::json& object) {
    HeaderList headers;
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
    headers.reserve(members->size());
    for (const auto& [name, value] : members->items()) {
        if (!value.is_string())
            return makeError("invalid type for header `" + name + "`: expected a string");
        const std::string& text = value.get_ref<const std::string&>();
        if (!isValidHeaderName(name) || !isValidHeaderValue(text))
            return makeError("invalid header `" + name + "` `" + text + "`");
        headers.emplace_back(name, text);
    }
    return headers;
}

}  // namespace

Result<BridgeRequest> decodeScriptMessage(std::string_view text, const Url& pageUrl) {
    nlohmann::json message;
    try {
        message = nlohmann::json::parse(text);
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

    return BridgeRequest{std::move(command).value(), callback.value(), error.value(), pageUrl,
                         std::move(*payload),        std::move(headers).value(), std::move(key).value()};
}

}  // namespace lexora::bridge
