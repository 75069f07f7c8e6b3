#pragma once
// Page zoom: the factors Zoom In and Zoom Out step through (a browser's
// usual steps) and the factor each page command leads to.

#include <array>

#include "shell/platform/web_view.h"

namespace lexora::shell {

inline constexpr double ActualSizeZoom = 1.0;

inline constexpr std::array<double, 17> ZoomSteps{0.25, 0.33, 0.5, 0.67, 0.75, 0.8, 0.9, 1.0, 1.1,
                                                  1.25, 1.5,  1.75, 2.0, 2.5, 3.0, 4.0, 5.0};

// The factor after the command: the next step up or down from the current
// factor (a factor between steps goes to the nearest step in that
// direction; the ends stay where they are), or the actual size. Any other
// command leaves the factor as it is.
double zoomAfter(platform::PageCommand command, double current);

}  // namespace lexora::shell
