// Faults of portable C++ the macOS type check must report, one per marked
// line (see typecheck_faults_test.py).
#include <pthread.h>

#include <charconv>

#include <sys/prctl.h>  // FAULT: Linux-only header

void plantedFaults() {
    pthread_setname_np(pthread_self(), "worker");  // FAULT: Linux form of thread naming
    char text[32];
    (void)std::to_chars(text, text + sizeof text, 0.5);  // FAULT: libc++ newer than macOS 12 (floating-point to_chars, 13.4)
}
