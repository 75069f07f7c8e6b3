// Faults of portable C++ the macOS type check must report, one per marked
// line (see typecheck_faults_test.py).
#include <pthread.h>

#include <sys/prctl.h>  // FAULT: Linux-only header

void plantedFaults() {
    pthread_setname_np(pthread_self(), "worker");  // FAULT: Linux form of thread naming
}
