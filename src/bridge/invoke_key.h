#pragma once
// The invoke key: 16 random bytes from the operating system, Z85-encoded to
// 20 characters, made at start-up for the first document and afresh for each
// later main-frame document, and demanded back with every command request.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace lexora::bridge {

inline constexpr std::size_t InvokeKeyBytes = 16;
inline constexpr std::size_t InvokeKeyLength = 20;

// Fills a buffer with random bytes or fails with the operating system's error.
using EntropySource = std::function<Result<void>(void* buffer, std::size_t length)>;

// getentropy(3).
Result<void> systemEntropy(void* buffer, std::size_t length);

Result<std::string> makeInvokeKey(const EntropySource& entropy = systemEntropy);

// Compares two keys in time that depends only on their lengths.
bool invokeKeysEqual(std::string_view given, std::string_view expected);

}  // namespace lexora::bridge
