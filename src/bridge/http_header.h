#pragma once
// Header rules of HTTP (RFC 9110) as the bridge needs them: names are
// matched without regard to letter case; validation of names and values.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/web_values.h"

namespace lexora::bridge {

// The value of the first header of that name (ASCII case-insensitive), or null.
const std::string* findHeader(const HeaderList& headers, std::string_view name);

// Removes every header of that name, then appends it with the value.
void setHeader(HeaderList& headers, std::string_view name, std::string_view value);

// RFC 9110 tchar: the characters of a token.
bool isTokenChar(char c);
// A token: one or more tchar.
bool isToken(std::string_view text);

// A field name is a token.
bool isValidHeaderName(std::string_view name);
// A field value: horizontal tab, space, visible ASCII or obs-text (0x80-0xFF);
// no other control characters.
bool isValidHeaderValue(std::string_view value);
// A value the bridge reads as text: every byte a tab or 0x20-0x7E.
bool isVisibleAsciiValue(std::string_view value);

// A decimal unsigned 32-bit number: one or more digits, nothing else.
std::optional<std::uint32_t> parseDecimalU32(std::string_view text);

}  // namespace lexora::bridge
