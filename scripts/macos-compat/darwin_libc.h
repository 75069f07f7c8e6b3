// Used only by scripts/macos-typecheck, included before every file it
// checks or compiles. The C library headers here are glibc's (for an arm64
// target); this file makes them answer like Darwin's where the application's
// code would notice (a thread names only itself, and the main thread is
// asked by name) and where an object compiled from them would name a symbol
// libSystem does not have: errno is Darwin's __error(), the standard streams
// are its __stdinp, __stdoutp and __stderrp (assert.h beside this file does
// the same for assert).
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

// errno and the standard streams under Darwin's names.
#include <errno.h>
#include <stdio.h>
#undef errno
#undef stdin
#undef stdout
#undef stderr
#ifdef __cplusplus
extern "C" {
#endif
int* __error(void);
extern FILE* __stdinp;
extern FILE* __stdoutp;
extern FILE* __stderrp;
#ifdef __cplusplus
}
#endif
#define errno (*__error())
#define stdin __stdinp
#define stdout __stdoutp
#define stderr __stderrp
