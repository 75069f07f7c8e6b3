// Used only by scripts/macos-typecheck. The SDK's availability macros for
// declarations of macOS alone, as clang availability attributes, so that a
// use newer than the deployment target and a use of what Apple marks
// deprecated are reported as a Mac build reports them:
//   API_AVAILABLE(macos(10.13))
//   API_DEPRECATED("message", macos(10.0, 10.12))
//   API_DEPRECATED_WITH_REPLACEMENT("NewName", macos(10.0, 10.12))
//   API_UNAVAILABLE(macos)
// API_TO_BE_DEPRECATED as the end of a range is a deprecation no release has
// made yet (nothing is reported), as in the SDK.
#pragma once

#define API_TO_BE_DEPRECATED 100000

#define LX_AVAILABLE_macos(introduced_) macos, introduced = introduced_
#define LX_DEPRECATED_macos(introduced_, deprecated_) macos, introduced = introduced_, deprecated = deprecated_

#define API_AVAILABLE(platform) __attribute__((availability(LX_AVAILABLE_##platform)))
#define API_DEPRECATED(text, platform) __attribute__((availability(LX_DEPRECATED_##platform, message = text)))
#define API_DEPRECATED_WITH_REPLACEMENT(name, platform) \
    __attribute__((availability(LX_DEPRECATED_##platform, replacement = name)))
#define API_UNAVAILABLE(platform) __attribute__((availability(platform, unavailable)))
