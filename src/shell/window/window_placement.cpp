#include "shell/window/window_placement.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace lexora::shell {
namespace {

std::int64_t toPhysical(double logical, double scale) { return std::llround(logical * scale); }

bool containsPhysical(const platform::Monitor& monitor, double x, double y) {
    const double scale = monitor.scaleFactor;
    const double px = x * scale, py = y * scale;
    const double left = monitor.frame.x * scale, top = monitor.frame.y * scale;
    const double right = left + monitor.frame.width * scale, bottom = top + monitor.frame.height * scale;
    return px >= left && px < right && py >= top && py < bottom;
}

// The margin kept free by `preventOverflow`, physical pixels.
std::optional<settings::OverflowMargin> overflowMargin(const settings::WindowRecord& record) {
    if (!record.preventOverflow)
        return std::nullopt;
    if (const auto* margin = std::get_if<settings::OverflowMargin>(&*record.preventOverflow))
        return *margin;
    if (std::get<bool>(*record.preventOverflow))
        return settings::OverflowMargin{};
    return std::nullopt;
}

// One dimension of a window on a monitor, physical pixels.
struct Span {
    std::int64_t origin;  // where the visible frame starts
    std::int64_t extent;  // the visible frame's length
    std::int64_t lead;    // the frame before the content (title bar, left border)
    std::int64_t trail;   // the frame after it
};

// The content's length and start when the window with its frame is longer
// than the visible frame: the frame fills the visible frame. Empty when it fits.
std::optional<std::pair<std::int64_t, std::int64_t>> fitted(const Span& span, std::int64_t length) {
    if (length + span.lead + span.trail <= span.extent)
        return std::nullopt;
    return std::pair{std::max<std::int64_t>(span.extent - span.lead - span.trail, 0), span.origin + span.lead};
}

}  // namespace

const platform::Monitor* targetMonitor(const settings::WindowRecord& record,
                                       const std::vector<platform::Monitor>& monitors) {
    if (monitors.empty())
        return nullptr;
    if (record.x && record.y) {
        for (const auto& monitor : monitors) {
            if (containsPhysical(monitor, *record.x, *record.y))
                return &monitor;
        }
    }
    for (const auto& monitor : monitors) {
        if (monitor.primary)
            return &monitor;
    }
    return &monitors.front();
}

WorkArea workArea(const platform::Monitor& monitor) {
    const double scale = monitor.scaleFactor;
    WorkArea area;
    area.width = toPhysical(monitor.visibleFrame.width, scale);
    area.height = toPhysical(monitor.visibleFrame.height, scale);
    area.x = toPhysical(monitor.frame.x, scale) + toPhysical(monitor.visibleFrame.x - monitor.frame.x, scale);
    area.y = toPhysical(monitor.frame.y, scale);
    return area;
}

platform::LogicalSize clampedInnerSize(const settings::WindowRecord& record) {
    double width = record.width;
    double height = record.height;
    if (record.minWidth)
        width = std::max(width, *record.minWidth);
    if (record.minHeight)
        height = std::max(height, *record.minHeight);
    if (record.maxWidth)
        width = std::min(width, *record.maxWidth);
    if (record.maxHeight)
        height = std::min(height, *record.maxHeight);
    return {width, height};
}

Placement placeWindow(const settings::WindowRecord& record, const std::vector<platform::Monitor>& monitors,
                      const platform::FrameInsets& frame) {
    Placement placement{clampedInnerSize(record), std::nullopt, std::nullopt};
    if (record.x && record.y)
        placement.position = platform::LogicalPosition{*record.x, *record.y};

    const auto margin = overflowMargin(record);
    if (!record.center && !margin)
        return placement;
    const platform::Monitor* monitor = targetMonitor(record, monitors);
    if (monitor == nullptr)
        return placement;

    const double scale = monitor->scaleFactor;
    std::int64_t width = toPhysical(placement.innerSize.width, scale);
    std::int64_t height = toPhysical(placement.innerSize.height, scale);
    const WorkArea area = workArea(*monitor);

    if (margin) {
        // The window is measured by its inner size here, so the reduction
        // applies to it directly; it never goes below zero.
        const std::int64_t limitWidth = area.width - static_cast<std::int64_t>(margin->width);
        const std::int64_t limitHeight = area.height - static_cast<std::int64_t>(margin->height);
        if (width > limitWidth)
            width = std::max<std::int64_t>(limitWidth, 0);
        if (height > limitHeight)
            height = std::max<std::int64_t>(limitHeight, 0);
        placement.innerSize = {static_cast<double>(width) / scale, static_cast<double>(height) / scale};
    }

    if (record.center) {
        // Integer division truncates toward zero.
        std::int64_t x = area.x + (area.width - width) / 2;
        std::int64_t y = area.y + (area.height - height) / 2;
        // A window that does not fit the visible frame (a small laptop
        // screen with a panel) is fitted to it rather than run off the
        // screen; the minimum gives way only where it does not fit either.
        const Span horizontal{toPhysical(monitor->visibleFrame.x, scale), area.width, toPhysical(frame.left, scale),
                              toPhysical(frame.right, scale)};
        const Span vertical{toPhysical(monitor->visibleFrame.y, scale), area.height, toPhysical(frame.top, scale),
                            toPhysical(frame.bottom, scale)};
        const auto fitWidth = fitted(horizontal, width);
        const auto fitHeight = fitted(vertical, height);
        if (fitWidth)
            std::tie(width, x) = *fitWidth;
        if (fitHeight)
            std::tie(height, y) = *fitHeight;
        if (fitWidth || fitHeight) {
            placement.innerSize = {static_cast<double>(width) / scale, static_cast<double>(height) / scale};
            const double fittedWidth = placement.innerSize.width, fittedHeight = placement.innerSize.height;
            const bool lowersWidth = record.minWidth && *record.minWidth > fittedWidth;
            const bool lowersHeight = record.minHeight && *record.minHeight > fittedHeight;
            if (lowersWidth || lowersHeight)
                placement.minInnerSize = platform::LogicalSize{
                    lowersWidth ? fittedWidth : record.minWidth.value_or(0),
                    lowersHeight ? fittedHeight : record.minHeight.value_or(0)};
        }
        placement.position = platform::LogicalPosition{static_cast<double>(x) / scale, static_cast<double>(y) / scale};
    }
    return placement;
}

}  // namespace lexora::shell
