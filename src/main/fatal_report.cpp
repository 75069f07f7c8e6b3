/*
 * Writes a start-up failure to standard error, then either hands back an exit status or ends the
 * process.
 */
#include "main/fatal_report.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace lexora {

int reportStartupFailure(std::string_view report) {
    const std::string line = std::string(report) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    return StartupFailureStatus;
}

void abortSetup(std::string_view message) {
    const std::string line = "Failed to setup app: " + std::string(message) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    // An abort need not flush open streams, so this comes first.
    std::fflush(stderr);
    std::abort();
}

}  // namespace lexora
