#pragma once
// The event loop's key for a native window.

#include <cstdint>

namespace lexora::shell {

enum class WindowId : std::uint64_t {};

}  // namespace lexora::shell
