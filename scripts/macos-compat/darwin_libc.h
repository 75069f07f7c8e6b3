// Used only by scripts/macos-typecheck, included before every file it
// checks. The C library headers here are glibc's (for an arm64 target); this
// file makes them answer like Darwin's where the application's code would
// notice: a thread names only itself, and the main thread is asked by name.
#pragma once
#include <stddef.h>

// glibc's two-argument pthread_setname_np is renamed out of the way, so that
// a call in the Linux form fails here as it fails on macOS.
#define pthread_setname_np lexora_glibc_pthread_setname_np
#include <pthread.h>
#undef pthread_setname_np

#ifdef __cplusplus
extern "C" {
#endif
int pthread_setname_np(const char* name);
int pthread_main_np(void);
#ifdef __cplusplus
}
#endif
