#pragma once
// A failed main-frame load as the core reads it, from the engine's error.
// Objective-C++ only.

#import <Foundation/Foundation.h>

#include "shell/platform/web_view.h"

namespace lexora::cocoa {

// fallbackUrl stands in when the error names no failing address.
platform::LoadFailure loadFailureOf(NSError* error, NSURL* fallbackUrl, bool beforeCommit);

}  // namespace lexora::cocoa
