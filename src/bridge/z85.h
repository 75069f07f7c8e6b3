#pragma once
// Z85, the ZeroMQ base-85 encoding: each 4-byte group, read as a big-endian
// unsigned 32-bit number, becomes 5 characters, most significant digit first.

#include <cstdint>
#include <span>
#include <string>

#include "base/result.h"

namespace lexora::bridge {

// Encodes bytes whose length is a multiple of 4; other lengths fail.
Result<std::string> z85Encode(std::span<const std::uint8_t> bytes);

}  // namespace lexora::bridge
