#pragma once
// Text and byte conversions between the core's std types and Foundation's.
// Objective-C++ only.

#import <Foundation/Foundation.h>

#include <string>
#include <vector>

#include "shell/platform/web_view.h"

namespace lexora::cocoa {

inline NSString* toNSString(const std::string& text) {
    NSString* made = [[NSString alloc] initWithBytes:text.data() length:text.size() encoding:NSUTF8StringEncoding];
    return made ? made : @"";
}

inline std::string toStdString(NSString* text) {
    if (!text)
        return {};
    const char* bytes = text.UTF8String;
    return bytes ? std::string(bytes) : std::string();
}

inline std::string absoluteString(NSURL* url) { return toStdString(url.absoluteString); }

inline NSData* toNSData(const platform::Bytes& bytes) {
    return [NSData dataWithBytes:bytes.data() length:bytes.size()];
}

}  // namespace lexora::cocoa
