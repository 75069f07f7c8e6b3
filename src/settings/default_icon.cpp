#include "settings/default_icon.h"

namespace lexora::settings {
namespace {

// The application's icon at 32x32, from the same icon set as the launcher's
// and the About dialog's icons (packaging/linux/icons/32.png); constexpr, so
// that the pixels land in read-only data.
constexpr std::uint8_t icon[] = {
#include "settings/default_icon_pixels.inc"
};
static_assert(sizeof(icon) == DefaultIconBytes, "the icon is 32 by 32 RGBA pixels");

}  // namespace

std::span<const std::uint8_t, DefaultIconBytes> defaultIcon() { return std::span<const std::uint8_t, DefaultIconBytes>(icon); }

}  // namespace lexora::settings
