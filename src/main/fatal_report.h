#pragma once
// Start-up failures: one report on standard error, then exit status 101.

#include <string_view>

namespace lexora {

inline constexpr int StartupFailureStatus = 101;

// Writes the report and a line end to standard error; returns 101.
int reportStartupFailure(std::string_view report);

// Writes "Failed to setup app: " + message and aborts the process.
[[noreturn]] void abortSetup(std::string_view message);

}  // namespace lexora
