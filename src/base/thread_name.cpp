#include "base/thread_name.h"

#include <pthread.h>

#include <string>

namespace lexora {

void nameCurrentThread(std::string_view name) {
#if defined(__APPLE__)
    // macOS names only the calling thread, up to 63 bytes.
    const std::string kept(name.substr(0, 63));
    pthread_setname_np(kept.c_str());
#elif defined(__linux__)
    // Linux keeps 15 bytes ("generated veska" of the settings thread's name).
    const std::string kept(name.substr(0, 15));
    pthread_setname_np(pthread_self(), kept.c_str());
#else
#error "nameCurrentThread: unsupported platform"
#endif
}

}  // namespace lexora
