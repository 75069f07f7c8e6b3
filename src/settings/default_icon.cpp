#include "settings/default_icon.h"

#include <array>

namespace lexora::settings {
namespace {

// A teal rounded square with a white "L", computed at compile time so that
// the pixels land in read-only data.
constexpr std::array<std::uint8_t, DefaultIconBytes> makeIcon() {
    std::array<std::uint8_t, DefaultIconBytes> pixels{};
    constexpr int side = static_cast<int>(DefaultIconSide);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const std::size_t at = static_cast<std::size_t>((y * side + x) * 4);
            // Cut the four corners with a radius of 6 pixels.
            const int cx = x < 6 ? 6 - x : (x > side - 7 ? x - (side - 7) : 0);
            const int cy = y < 6 ? 6 - y : (y > side - 7 ? y - (side - 7) : 0);
            const bool inside = cx * cx + cy * cy <= 36;
            const bool letter = (x >= 10 && x <= 14 && y >= 7 && y <= 24) || (x >= 10 && x <= 22 && y >= 20 && y <= 24);
            if (!inside)
                continue;
            pixels[at + 0] = letter ? 255 : 0x0f;
            pixels[at + 1] = letter ? 255 : 0x76;
            pixels[at + 2] = letter ? 255 : 0x6e;
            pixels[at + 3] = 255;
        }
    }
    return pixels;
}

constexpr std::array<std::uint8_t, DefaultIconBytes> icon = makeIcon();

}  // namespace

std::span<const std::uint8_t, DefaultIconBytes> defaultIcon() { return icon; }

}  // namespace lexora::settings
