#include "base/main_thread.h"

#if defined(__APPLE__)
#include <pthread.h>
#elif defined(__linux__)
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "base/programming_error.h"

namespace lexora {

namespace {

bool askSystem() {
#if defined(__APPLE__)
    return pthread_main_np() != 0;
#elif defined(__linux__)
    // The main thread's thread id is the process id.
    return static_cast<pid_t>(syscall(SYS_gettid)) == getpid();
#else
#error "isProcessMainThread: unsupported platform"
#endif
}

}  // namespace

bool isProcessMainThread() {
    // Asked of the system once per thread.
    thread_local const bool mainThread = askSystem();
    return mainThread;
}

void assertMainThread(const char* call) {
    if (isProcessMainThread())
        return;
    programmingError("called off the main thread", call);
}

}  // namespace lexora
