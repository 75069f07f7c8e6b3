#include "bridge/message_reply_script.h"

#include <algorithm>

#include "bridge/script_template.h"

namespace lexora::bridge {

std::string callbackArgument(std::string json, std::size_t threshold, std::size_t maxEscaped) {
    if (json.size() <= threshold || !(json.front() == '{' || json.front() == '['))
        return json;
    // Sized first, so that a reply too large for the escaped form is never copied.
    const auto extra = static_cast<std::size_t>(
        std::count_if(json.begin(), json.end(), [](char c) { return c == '\\' || c == '\''; }));
    if (json.size() + extra > maxEscaped)
        return json;
    std::string argument;
    argument.reserve(json.size() + extra + 14);
    argument += "JSON.parse('";
    for (const char c : json) {
        if (c == '\\' || c == '\'')
            argument += '\\';
        argument += c;
    }
    argument += "')";
    return argument;
}

std::string runCallbackScript(const BridgeReply& reply, std::uint32_t callback, std::uint32_t error) {
    std::uint32_t id = callback;
    std::string json;
    if (const auto* text = std::get_if<BridgeReply::Json>(&reply.outcome)) {
        json = text->text;
    } else if (const auto* bytes = std::get_if<BridgeReply::Bytes>(&reply.outcome)) {
        json = jsonText(nlohmann::json(bytes->bytes));
    } else {
        id = error;
        json = jsonText(std::get<BridgeReply::Error>(reply.outcome).value);
    }
    return "window.__VESKA_INTERNALS__.runCallback(" + std::to_string(id) + ", " + callbackArgument(std::move(json)) +
           ")";
}

std::string consoleErrorScript(std::string_view text) {
    return "console.error(" + jsonText(nlohmann::json(std::string(text))) + ")";
}

}  // namespace lexora::bridge
