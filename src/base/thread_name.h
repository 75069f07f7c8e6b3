#pragma once
// Names the calling thread as the operating system shows it (debuggers,
// crash reports, process listings).

#include <string_view>

namespace lexora {

// Longer names are cut to what the system keeps: 15 bytes on Linux, 63 on
// macOS. The full name stays the caller's to use in its own reports.
void nameCurrentThread(std::string_view name);

}  // namespace lexora
