#include "bridge/http_header.h"

#include <algorithm>

#include "base/ascii.h"

namespace lexora::bridge {

// The pointer leads into the list and may dangle once the list is changed, for instance by
// setHeader.
const std::string* findHeader(const HeaderList& headers, std::string_view name) {
    for (const auto& [headerName, value] : headers) {
        if (equalsIgnoringAsciiCase(headerName, name))
            return &value;
    }
    return nullptr;
}

// The header moves to the end of the list, even if it stood earlier, and duplicates collapse into
// one.
void setHeader(HeaderList& headers, std::string_view name, std::string_view value) {
    std::erase_if(headers, [&](const auto& header) { return equalsIgnoringAsciiCase(header.first, name); });
    headers.emplace_back(std::string(name), std::string(value));
}

bool isTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+': case '-': case '.':
    case '^': case '_': case '`': case '|': case '~':
        return true;
    default:
        return false;
    }
}

// The empty test is needed because all_of is true for an empty range.
bool isToken(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), isTokenChar); }

bool isValidHeaderName(std::string_view name) { return isToken(name); }

bool isValidHeaderValue(std::string_view value) {
    return std::all_of(value.begin(), value.end(), [](char c) {
        // Where char is signed, 0x80 and above would be negative and fail the range test without
        // this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte == '\t' || (byte >= 0x20 && byte != 0x7F);
    });
}

// Stricter than isValidHeaderValue: byte 0xE9 passes there but not here. An empty value passes
// both.
bool isVisibleAsciiValue(std::string_view value) {
    return std::all_of(value.begin(), value.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == '\t' || (byte >= 0x20 && byte <= 0x7E);
    });
}

std::optional<std::uint32_t> parseDecimalU32(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Checking after each digit keeps the 64-bit value from overflowing however long the text
        // is. "4294967295" passes, "4294967296" is refused, and "007" gives 7.
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace lexora::bridge
