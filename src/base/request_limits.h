#pragma once
// Limits on what a page may send to the native side. No command of this
// application takes a body anywhere near them; they only bound the work and
// memory a hostile page can force before a request is refused.

#include <cstddef>

namespace lexora {

// Bytes of a request's payload (request scheme, before its base64 encoding)
// or of a posted message (message channel, whose length a backend measures
// before it copies the text out of the engine).
inline constexpr std::size_t kMaxRequestBodyBytes = std::size_t(1) << 20;

// Levels of nested JSON arrays and objects, counted from the text's root.
inline constexpr std::size_t kMaxJsonDepth = 128;

}  // namespace lexora
