#pragma once
// Where a window of the settings record is placed: the target monitor, the
// work area in physical pixels, the optional shrinking to the work area, and
// the centring arithmetic, back in logical points.

#include <cstdint>
#include <optional>
#include <vector>

#include "settings/window_record.h"
#include "shell/platform/geometry.h"

namespace lexora::shell {

struct WorkArea {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool operator==(const WorkArea&) const = default;
};

struct Placement {
    // The inner size the window is created with, logical points.
    platform::LogicalSize innerSize;
    // The top-left corner, logical points; absent when the record asks for no
    // placement (the platform then centres the window itself).
    std::optional<platform::LogicalPosition> position;
    // The inner size limit that replaces the record's minimum, logical
    // points: set only when the record's minimum does not fit the work area.
    std::optional<platform::LogicalSize> minInnerSize;
    bool operator==(const Placement&) const = default;
};

// The monitor the window goes to: with both `x` and `y` set, the first one
// whose rectangle holds that point; otherwise the primary one (the first
// when none is marked primary). Null when there is no monitor at all.
const platform::Monitor* targetMonitor(const settings::WindowRecord& record,
                                       const std::vector<platform::Monitor>& monitors);

// The monitor's work area in physical pixels: the visible frame's size, the
// display's left edge plus the visible frame's horizontal offset, and the
// display's top edge (not moved down by the menu bar).
WorkArea workArea(const platform::Monitor& monitor);

// `width` by `height` clamped to the record's minimum and maximum.
platform::LogicalSize clampedInnerSize(const settings::WindowRecord& record);

// The placement of the window: the centred (or overflow-limited) position
// when `center` or `preventOverflow` is set, the record's `x`/`y` when both
// are set, otherwise none. A centred window that with its frame (`frame`)
// does not fit the monitor's visible frame in a dimension is fitted to it in
// that dimension instead: its frame fills the visible frame, and the minimum
// is lowered to the fitted size where it is larger.
Placement placeWindow(const settings::WindowRecord& record, const std::vector<platform::Monitor>& monitors,
                      const platform::FrameInsets& frame);

}  // namespace lexora::shell
