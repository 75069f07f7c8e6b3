# Debian packages the build and the tests need. Sourced by scripts/run and
# scripts/test; installs what is missing when run as root (or through sudo).

# This file is the one list of them, each with what it is for; all come
# from Debian's packages, and nothing is downloaded at build time.

lexora_build_packages=(
  build-essential cmake pkg-config
  # URL parsing, percent-decoding and URL joining (RFC 3986; a small,
  # portable C library, also available on macOS)
  liburiparser-dev
  # JSON for the bridge: header-only, exact error messages, ordered objects;
  # its streaming SAX reader, with a depth limit of the bridge's own, reads
  # what the pages send
  nlohmann-json3-dev
  # the Linux window, menu bar and web engine (its web-content sandbox uses
  # bubblewrap and xdg-dbus-proxy, which the engine's package brings), and
  # glib-compile-resources (the window icons, built into the executable)
  libgtk-3-dev libwebkit2gtk-4.1-dev libglib2.0-dev-bin
)
# scripts/package and its test: the package's library dependencies
# (dpkg-shlibdeps), the hardening build flags, stripping, building the .deb
# (dpkg-dev, binutils, fakeroot, file); lintian, desktop-file-validate and
# appstreamcli validate.
lexora_package_packages=(dpkg-dev binutils lintian desktop-file-utils appstream fakeroot file)
lexora_test_packages=(
  # unit tests; the bridge scripts' tests (node --test)
  googletest libgtest-dev libgmock-dev nodejs
  # end-to-end tests under a display of their own: the X server, window
  # manager and tools that drive it, the session bus, the test site's
  # certificates, network namespaces, screenshots
  xvfb xauth dbus dbus-x11 openbox wmctrl xdotool libx11-dev python3 openssl ca-certificates
  iproute2 util-linux imagemagick x11-utils x11-apps
  # the spelling dictionary the engine's spell checker (Enchant, with
  # Hunspell) uses; other languages' hunspell-* packages add theirs
  hunspell-en-us
  # reading the application's own widgets (find bar, menus, context menu,
  # notice) and the page through its accessibility tree, and pressing the
  # notice's buttons as a screen reader does (tests/e2e/accessible.py)
  at-spi2-core python3-gi gir1.2-atspi-2.0 python3-pyatspi
  # sanitizer builds and libFuzzer
  clang libclang-rt-14-dev
  # the macOS type check (scripts/macos-typecheck): clang's front end for the
  # arm64-apple-macos target, LLVM's C++ library, C headers for an arm64
  # target, open AppKit and Foundation headers, the blocks runtime header
  clang-19 libc++-19-dev libc6-dev-arm64-cross libgnustep-gui-dev libgnustep-base-dev libblocksruntime-dev
  # the bundle's .icns icon from the PNG icons (png2icns), and its test (icns2png)
  icnsutils
  # the macOS link check (scripts/macos-link): LLVM's Mach-O linker
  # (ld64.lld) and the tools that read what it linked (llvm-readtapi,
  # llvm-objdump, llvm-otool)
  lld-19 llvm-19
)
# scripts/icons only (after a change of the icon): drawing the large PNGs
# from the scalable icon.
lexora_icon_packages=(imagemagick librsvg2-bin)
# bench/run only (never CI): Google Benchmark, the display and session bus it
# measures under, the web-content sandbox; Chromium, for the comparison with
# a browser's app mode, is optional there.
lexora_bench_packages=(libbenchmark-dev xvfb xauth dbus python3 bubblewrap)
lexora_bench_optional_packages=(chromium)
# scripts/run without a display: the X server and window manager, the
# session bus, the sample site's certificate, the screenshot, the dictionary.
lexora_run_packages=(xvfb xauth dbus dbus-x11 openbox wmctrl xdotool python3 openssl x11-apps imagemagick hunspell-en-us)

lexora_install_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing Debian packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}
