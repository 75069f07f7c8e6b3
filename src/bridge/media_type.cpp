#include "bridge/media_type.h"

#include "base/ascii.h"
#include "bridge/http_header.h"

namespace lexora::bridge {
namespace {

bool isOws(char c) { return c == ' ' || c == '\t'; }

// Reads a token at `at`; empty when there is none.
std::string_view readToken(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && isTokenChar(text[at]))
        ++at;
    return text.substr(start, at - start);
}

// quoted-string = DQUOTE *( qdtext / quoted-pair ) DQUOTE
std::optional<std::string> readQuoted(std::string_view text, std::size_t& at) {
    // `at` must stand on the opening quote; on success it ends one past the closing quote.
    std::string value;
    ++at;  // the opening quote
    while (at < text.size()) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c == '"') {
            ++at;
            return value;
        }
        if (c == '\\') {
            // A backslash at the very end has no character to escape.
            if (at + 1 == text.size())
                return std::nullopt;
            const auto escaped = static_cast<unsigned char>(text[at + 1]);
            if (!(escaped == '\t' || (escaped >= 0x20 && escaped != 0x7F)))
                return std::nullopt;
            // Only the escaped character is kept: a\"b between quotes gives a"b.
            value += static_cast<char>(escaped);
            at += 2;
            continue;
        }
        // qdtext = HTAB / SP / %x21 / %x23-5B / %x5D-7E / obs-text
        if (!(c == '\t' || c == ' ' || c == 0x21 || (c >= 0x23 && c <= 0x5B) || (c >= 0x5D && c <= 0x7E) ||
              c >= 0x80))
            return std::nullopt;
        value += static_cast<char>(c);
        ++at;
    }
    // The text ended before a closing quote.
    return std::nullopt;
}

}  // namespace

// A parameter is enough to fail: "application/json; charset=utf-8" is not exactly
// application/json.
bool MediaType::isExactly(std::string_view wantedType, std::string_view wantedSubtype) const {
    return parameters.empty() && equalsIgnoringAsciiCase(type, wantedType) &&
           equalsIgnoringAsciiCase(subtype, wantedSubtype);
}

std::optional<MediaType> parseMediaType(std::string_view text) {
    while (!text.empty() && isOws(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isOws(text.back()))
        text.remove_suffix(1);

    std::size_t at = 0;
    MediaType media;
    const std::string_view type = readToken(text, at);
    if (type.empty() || at >= text.size() || text[at] != '/')
        return std::nullopt;
    ++at;
    const std::string_view subtype = readToken(text, at);
    if (subtype.empty())
        return std::nullopt;
    media.type = toAsciiLower(type);
    media.subtype = toAsciiLower(subtype);

    while (at < text.size()) {
        while (at < text.size() && isOws(text[at]))
            ++at;
        if (at == text.size() || text[at] != ';')
            return std::nullopt;
        ++at;
        while (at < text.size() && isOws(text[at]))
            ++at;
        if (at == text.size() || text[at] == ';')
            continue;  // an empty parameter
        const std::string_view name = readToken(text, at);
        if (name.empty() || at == text.size() || text[at] != '=')
            return std::nullopt;
        ++at;
        std::string value;
        if (at < text.size() && text[at] == '"') {
            auto quoted = readQuoted(text, at);
            if (!quoted)
                return std::nullopt;
            value = std::move(*quoted);
        } else {
            const std::string_view token = readToken(text, at);
            if (token.empty())
                return std::nullopt;
            value = token;
        }
        media.parameters.emplace_back(toAsciiLower(name), std::move(value));
    }
    return media;
}

}  // namespace lexora::bridge
