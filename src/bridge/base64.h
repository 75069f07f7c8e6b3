#pragma once
// Base64 (RFC 4648, the standard alphabet, padded), the form in which the
// request script carries a request's payload in a header field.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/web_values.h"

namespace lexora::bridge {

// The length of the padded encoding of that many bytes.
constexpr std::size_t base64Length(std::size_t bytes) { return (bytes + 2) / 3 * 4; }

std::string base64Encode(std::span<const std::uint8_t> bytes);

// The bytes of a canonical encoding: only the alphabet, a length that is a
// multiple of 4, "=" only as the padding of the last group and no bits set
// past the last byte. Anything else is absent.
std::optional<Bytes> base64Decode(std::string_view text);

}  // namespace lexora::bridge
