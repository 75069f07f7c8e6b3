// Used only by scripts/macos-link, compiled for arm64-apple-macos and linked
// into the executable it makes on Linux. `@available(macOS 14.0, *)` compiles
// to a call of __isPlatformVersionAtLeast, which a Mac build takes from the
// compiler's runtime library (Apple's driver links it statically); Debian
// ships no build of that library for Darwin, so this is the same function,
// written for this link: it asks dyld, through libSystem's
// _availability_version_check (macOS 10.15 and later, so every system this
// application runs on), whether the running system is at least the version
// given. Nothing of it is built on a Mac.
#include <stdbool.h>
#include <stdint.h>

// One platform and version as dyld compares them: the version packed as
// major << 16 | minor << 8 | subminor.
typedef struct {
    uint32_t platform;
    uint32_t version;
} lexora_build_version;

extern bool _availability_version_check(uint32_t count, lexora_build_version versions[]);

int32_t __isPlatformVersionAtLeast(uint32_t platform, uint32_t major, uint32_t minor, uint32_t subminor);

int32_t __isPlatformVersionAtLeast(uint32_t platform, uint32_t major, uint32_t minor, uint32_t subminor) {
    lexora_build_version wanted = {platform, (major << 16) | ((minor & 0xff) << 8) | (subminor & 0xff)};
    return _availability_version_check(1, &wanted);
}
