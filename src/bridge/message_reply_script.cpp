#include "bridge/message_reply_script.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "base/wire_names.h"
#include "bridge/script_template.h"

namespace lexora::bridge {

namespace {

constexpr std::string_view kParseOpen = "JSON.parse('";
constexpr std::string_view kParseClose = "')";

bool needsEscape(char c) { return c == '\\' || c == '\''; }

// Eight bytes at a time (the JSON text is read as 64-bit words): a word of
// 0x80 at each byte that is a backslash or a single quote, and 0 elsewhere.
// The test is exact: ((v & 0x7f..) + 0x7f..) | v has the high bit of a byte
// clear only where that byte of v is zero.
constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7full;
constexpr std::uint64_t kHigh = 0x8080808080808080ull;

std::uint64_t zeroBytes(std::uint64_t v) { return ~(((v & kLow7) + kLow7) | v) & kHigh; }

std::uint64_t specialBytes(std::uint64_t word) {
    return zeroBytes(word ^ (kOnes * std::uint64_t('\\'))) | zeroBytes(word ^ (kOnes * std::uint64_t('\'')));
}

std::uint64_t loadWord(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

std::size_t countSpecial(std::string_view json) {
    std::size_t count = 0;
    std::size_t at = 0;
    for (; at + 8 <= json.size(); at += 8)
        count += static_cast<std::size_t>(std::popcount(specialBytes(loadWord(json.data() + at))));
    for (; at < json.size(); ++at)
        count += needsEscape(json[at]) ? 1 : 0;
    return count;
}

// Whether the argument takes the JSON.parse form, and if so how many
// backslashes it gains; counted before anything is copied, so that a reply
// too large for the escaped form is never copied.
struct ArgumentForm {
    bool escaped = false;
    std::size_t extra = 0;
};

ArgumentForm formOf(std::string_view json, std::size_t threshold, std::size_t maxEscaped) {
    if (json.size() <= threshold || !(json.front() == '{' || json.front() == '['))
        return {};
    const std::size_t extra = countSpecial(json);
    if (json.size() + extra > maxEscaped)
        return {};
    return {true, extra};
}

char* writeEscaped(char* out, const char* from, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        if (needsEscape(from[i]))
            *out++ = '\\';
        *out++ = from[i];
    }
    return out;
}

// Writes the argument for `json` at `out`, which has room for exactly the
// argument; returns the end of what was written. Words without a character
// to escape (most of them) are copied whole.
char* writeArgument(char* out, std::string_view json, const ArgumentForm& form) {
    if (!form.escaped) {
        std::memcpy(out, json.data(), json.size());
        return out + json.size();
    }
    std::memcpy(out, kParseOpen.data(), kParseOpen.size());
    out += kParseOpen.size();
    const char* from = json.data();
    std::size_t at = 0;
    for (; at + 8 <= json.size(); at += 8) {
        const std::uint64_t word = loadWord(from + at);
        if (specialBytes(word) == 0) {
            std::memcpy(out, &word, sizeof word);
            out += sizeof word;
        } else {
            out = writeEscaped(out, from + at, 8);
        }
    }
    out = writeEscaped(out, from + at, json.size() - at);
    std::memcpy(out, kParseClose.data(), kParseClose.size());
    return out + kParseClose.size();
}

std::size_t argumentSize(std::string_view json, const ArgumentForm& form) {
    return form.escaped ? kParseOpen.size() + json.size() + form.extra + kParseClose.size() : json.size();
}

}  // namespace

std::string callbackArgument(std::string json, std::size_t threshold, std::size_t maxEscaped) {
    const ArgumentForm form = formOf(json, threshold, maxEscaped);
    if (!form.escaped)
        return json;
    std::string argument(argumentSize(json, form), '\0');
    writeArgument(argument.data(), json, form);
    return argument;
}

std::string runCallbackScript(const BridgeReply& reply, std::uint32_t callback, std::uint32_t error) {
    std::uint32_t id = callback;
    std::string made;
    std::string_view json;
    if (const auto* text = std::get_if<BridgeReply::Json>(&reply.outcome)) {
        json = text->text;
    } else if (const auto* bytes = std::get_if<BridgeReply::Bytes>(&reply.outcome)) {
        made = jsonText(nlohmann::json(bytes->bytes));
        json = made;
    } else {
        id = error;
        made = jsonText(std::get<BridgeReply::Error>(reply.outcome).value);
        json = made;
    }
    // The whole script in one allocation: the reply's text is copied once,
    // straight into its place.
    const std::string head =
        std::string("window.") + wire::Internals + ".runCallback(" + std::to_string(id) + ", ";
    const ArgumentForm form = formOf(json, kLargeReplyThreshold, kMaxJsonParseArgument);
    std::string script(head.size() + argumentSize(json, form) + 1, '\0');
    char* out = script.data();
    std::memcpy(out, head.data(), head.size());
    out = writeArgument(out + head.size(), json, form);
    *out = ')';
    return script;
}

std::string consoleErrorScript(std::string_view text) {
    return "console.error(" + jsonText(nlohmann::json(std::string(text))) + ")";
}

}  // namespace lexora::bridge
