// Used only by scripts/macos-typecheck. libc++ built for an Apple target
// reads these Darwin libc declarations; glibc's headers have none of them.
#pragma once
#include <locale.h>
#include <stdarg.h>
#include <stddef.h>
#ifdef __cplusplus
extern "C" {
#endif
int sscanf_l(const char* string, locale_t locale, const char* format, ...);
int snprintf_l(char* buffer, size_t size, locale_t locale, const char* format, ...);
int asprintf_l(char** result, locale_t locale, const char* format, ...);
#ifdef __cplusplus
}
#endif
