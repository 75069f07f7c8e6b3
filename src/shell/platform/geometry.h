#pragma once
// Sizes and positions exchanged with a backend. Logical values are points
// (what the window record uses); physical values are device pixels.

#include <cstdint>

namespace lexora::platform {

struct LogicalSize {
    double width = 0;
    double height = 0;
    bool operator==(const LogicalSize&) const = default;
};

struct LogicalPosition {
    double x = 0;
    double y = 0;
    bool operator==(const LogicalPosition&) const = default;
};

struct PhysicalSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool operator==(const PhysicalSize&) const = default;
};

struct PhysicalPosition {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const PhysicalPosition&) const = default;
};

// A rectangle in logical points, top-left origin.
struct LogicalRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const LogicalRect&) const = default;
};

// The room a titled window's frame takes around its content, logical points:
// the title bar and borders, and a menu bar the platform puts in the window.
struct FrameInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
    bool operator==(const FrameInsets&) const = default;
};

// One display as the platform reports it (NSScreen).
struct Monitor {
    LogicalRect frame;         // the whole screen, top-left origin
    LogicalRect visibleFrame;  // without menu bar and Dock
    double scaleFactor = 1.0;  // backingScaleFactor
    bool primary = false;      // holds the menu bar
    bool operator==(const Monitor&) const = default;
};

}  // namespace lexora::platform
