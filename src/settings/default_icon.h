#pragma once
// The default window icon: 32 by 32 pixels, RGBA, row after row, kept in the
// program's read-only data and referred to, never copied.

#include <cstddef>
#include <cstdint>
#include <span>

namespace lexora::settings {

inline constexpr std::size_t DefaultIconSide = 32;
inline constexpr std::size_t DefaultIconBytes = DefaultIconSide * DefaultIconSide * 4;

std::span<const std::uint8_t, DefaultIconBytes> defaultIcon();

}  // namespace lexora::settings
