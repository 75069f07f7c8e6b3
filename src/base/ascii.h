#pragma once
// ASCII letter case, as protocols and formats define it (URL schemes, header
// names, media types, key names): only A to Z and a to z are letters of two
// cases; every other byte, UTF-8 included, stays as it is, whatever the
// process's locale.

#include <string>
#include <string_view>

namespace lexora {

constexpr char toAsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string toAsciiLower(std::string_view text);

// The same length and the same letters, in either case.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

// The text begins with the prefix, in either case.
bool startsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix);

}  // namespace lexora
