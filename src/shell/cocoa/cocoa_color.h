#pragma once
// The core's sRGB colours as NSColor. Objective-C++ only.

#import <Cocoa/Cocoa.h>

#include "shell/platform/web_view.h"

namespace lexora::cocoa {

inline NSColor* colorOf(const platform::Rgba& rgba) {
    return [NSColor colorWithSRGBRed:rgba.red / 255.0 green:rgba.green / 255.0 blue:rgba.blue / 255.0
                               alpha:rgba.alpha / 255.0];
}

}  // namespace lexora::cocoa
