#include "shell/cocoa/cocoa_image.h"

#include <algorithm>

namespace lexora::cocoa {

NSImage* imageFromRgba32(const std::uint8_t* rgba) {
    if (!rgba)
        return nil;
    constexpr NSInteger Side = 32;
    NSBitmapImageRep* bitmap = [[NSBitmapImageRep alloc] initWithBitmapDataPlanes:nullptr
                                                                       pixelsWide:Side
                                                                       pixelsHigh:Side
                                                                    bitsPerSample:8
                                                                  samplesPerPixel:4
                                                                         hasAlpha:YES
                                                                         isPlanar:NO
                                                                   colorSpaceName:NSDeviceRGBColorSpace
                                                                      bitmapFormat:NSBitmapFormatAlphaNonpremultiplied
                                                                      bytesPerRow:Side * 4
                                                                     bitsPerPixel:32];
    if (!bitmap)
        return nil;
    // The pixels belong to the caller: the image keeps a copy.
    std::copy(rgba, rgba + Side * Side * 4, bitmap.bitmapData);
    NSImage* image = [[NSImage alloc] initWithSize:NSMakeSize(Side, Side)];
    [image addRepresentation:bitmap];
    return image;
}

}  // namespace lexora::cocoa
