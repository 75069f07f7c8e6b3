#pragma once
// The native window attributes a window record becomes.

#include <cstdint>

#include "settings/window_record.h"
#include "shell/platform/window.h"
#include "shell/window/window_placement.h"

namespace lexora::shell {

// Translates the record; the size and position come from the placement.
platform::WindowAttributes windowAttributes(const settings::WindowRecord& record, const Placement& placement,
                                            const std::uint8_t* iconRgba);

// Automatic window tabbing is switched off (application-wide) when the record
// has no tabbing identifier, or is transparent, or has no decorations.
bool switchesOffAutomaticTabbing(const settings::WindowRecord& record);

}  // namespace lexora::shell
