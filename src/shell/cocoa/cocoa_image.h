#pragma once
// Images the core hands over as 32x32 RGBA pixels. Objective-C++ only.

#import <Cocoa/Cocoa.h>

#include <cstdint>

namespace lexora::cocoa {

// nil when there are no pixels.
NSImage* imageFromRgba32(const std::uint8_t* rgba);

}  // namespace lexora::cocoa
