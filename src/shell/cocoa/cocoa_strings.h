#pragma once
// Text and byte conversions between the core's std types and Foundation's.
// Objective-C++ only.

#import <Foundation/Foundation.h>

#include <string>
#include <string_view>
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

// A title with its mnemonic mark taken out ("&&" stays one "&"): macOS
// menus show no mnemonics.
inline std::string withoutMnemonic(std::string_view title) {
    std::string shown;
    for (std::size_t i = 0; i < title.size(); ++i) {
        if (title[i] != '&')
            shown += title[i];
        else if (i + 1 < title.size() && title[i + 1] == '&')
            shown += title[++i];
    }
    return shown;
}

inline NSData* toNSData(const platform::Bytes& bytes) {
    return [NSData dataWithBytes:bytes.data() length:bytes.size()];
}

}  // namespace lexora::cocoa
