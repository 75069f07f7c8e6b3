// Used only by scripts/macos-typecheck: a Linux-only header, absent on macOS.
#error "<sys/timerfd.h> is Linux-only"
