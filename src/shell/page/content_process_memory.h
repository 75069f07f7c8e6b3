#pragma once
// How far the page's content process may grow, and what follows when it
// grows past that. The engine keeps documents alive that a page can make
// without end (a page that reloads itself with a script of its own grew the
// content process by gigabytes within minutes, in the bare engine too), so
// the application bounds the process: the engine is told the limit
// (WebViewConfiguration::contentProcessMemoryLimitMiB), frees memory on its
// way there, and ends a process still above it; the page then comes back
// once by itself, and a page whose process is ended again for its memory
// before the user has done anything in it is not loaded again by itself.

#include <chrono>
#include <cstdint>

#include "shell/platform/web_view.h"

namespace lexora::shell {

// Where the content process is ended, and how often the engine looks. A
// page may hold much for a moment (fifteen 100 MB strings posted at once take
// the process to about 1.7 GiB, and are refused and let go), so the limit
// lies well above what a page of the site needs and what such a burst takes.
inline constexpr std::uint32_t ContentProcessMemoryLimitMiB = 3072;
inline constexpr std::chrono::milliseconds ContentProcessMemoryCheckInterval{1000};

// Whether a page whose process ended for its memory is loaded again by itself.
class MemoryEndReloads {
public:
    // The content process ended for this reason: false when it was its
    // memory and the one reload since the user's last action is spent.
    bool allowReload(platform::TerminationReason reason) {
        if (reason != platform::TerminationReason::ExceededMemory)
            return true;
        if (spent_)
            return false;
        spent_ = true;
        return true;
    }
    // A press in the page (a key or a button), or the user's Reload: a later
    // end for memory is reloaded once more.
    void userActed() { spent_ = false; }

private:
    bool spent_ = false;
};

}  // namespace lexora::shell
