#include "shell/page/page_zoom.h"

namespace lexora::shell {
namespace {

// Factors this close count as the same step.
constexpr double Tolerance = 0.001;

}  // namespace

double zoomAfter(platform::PageCommand command, double current) {
    switch (command) {
    case platform::PageCommand::ActualSize:
        return ActualSizeZoom;
    case platform::PageCommand::ZoomIn:
        for (const double step : ZoomSteps) {
            if (step > current + Tolerance)
                return step;
        }
        return ZoomSteps.back();
    case platform::PageCommand::ZoomOut:
        for (auto step = ZoomSteps.rbegin(); step != ZoomSteps.rend(); ++step) {
            if (*step < current - Tolerance)
                return *step;
        }
        return ZoomSteps.front();
    default:
        return current;
    }
}

}  // namespace lexora::shell
