#pragma once
// Limits on what a page may send to the native side. No command of this
// application takes a body anywhere near them; they only bound the work and
// memory a hostile page can force before a request is refused.

#include <cstddef>

namespace lexora {

// Bytes of a request body (request scheme) or of a posted message (message
// channel). A backend reads at most one byte more, enough to tell that a body
// is too large.
inline constexpr std::size_t kMaxRequestBodyBytes = std::size_t(1) << 20;

// Levels of nested JSON arrays and objects, counted from the text's root.
inline constexpr std::size_t kMaxJsonDepth = 128;

}  // namespace lexora
