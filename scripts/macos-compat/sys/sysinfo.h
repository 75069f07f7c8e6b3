// Used only by scripts/macos-typecheck: a Linux-only header, absent on macOS.
#error "<sys/sysinfo.h> is Linux-only"
