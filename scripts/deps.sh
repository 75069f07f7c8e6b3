# Debian packages the build and the tests need. Sourced by scripts/run and
# scripts/test; installs what is missing when run as root (or through sudo).

lexora_build_packages=(
  build-essential cmake pkg-config
  nlohmann-json3-dev liburiparser-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev libglib2.0-dev-bin
)
# scripts/package and its test: building the .deb, and the validators.
lexora_package_packages=(dpkg-dev binutils lintian desktop-file-utils appstream fakeroot file)
lexora_test_packages=(
  googletest libgtest-dev libgmock-dev nodejs
  xvfb xauth dbus dbus-x11 openbox wmctrl xdotool libx11-dev python3 openssl ca-certificates
  iproute2 util-linux imagemagick x11-utils x11-apps
  hunspell-en-us at-spi2-core python3-gi gir1.2-atspi-2.0
  clang libclang-rt-14-dev
  clang-19 libc++-19-dev libc6-dev-arm64-cross libgnustep-gui-dev libgnustep-base-dev libblocksruntime-dev
  lld-19 llvm-19
  icnsutils
)
# scripts/icons only (after a change of the icon): drawing the large PNGs
# from the scalable icon.
lexora_icon_packages=(imagemagick librsvg2-bin)
# bench/run only (never CI): Google Benchmark, the display and session bus it
# measures under; Chromium, for the comparison with a browser's app mode, is
# optional there.
lexora_bench_packages=(libbenchmark-dev xvfb xauth dbus python3 bubblewrap)
lexora_bench_optional_packages=(chromium)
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
