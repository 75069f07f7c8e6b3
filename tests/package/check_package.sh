#!/usr/bin/env bash
# Builds the Debian package (scripts/package), then checks it as a user's
# system would meet it. First the script itself: a --site it refuses stops it
# and leaves nothing that makes the next run on the same folder fail, and a
# build folder given as an absolute path is built and installed there, not
# under the source tree. Then the package: lintian reports neither error nor warning; installed
# into a scratch root it puts exactly the expected files in place; the
# installed desktop entry and AppStream metainfo pass their validators and
# agree with each other and with the icons; removing it leaves nothing.
#
#   tests/package/check_package.sh [--build DIR]
#
# Exit status 0 when every check holds.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build-package
[ "${1:-}" != "--build" ] || build="$2"

id=com.ovrelia.lexoradesktop
package=ovrel-lexora-desktop
failures=0
ok() { echo "ok: $*"; }
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
expect() { local what="$1"; shift; if "$@"; then ok "$what"; else fail "$what"; fi; }

# A site a release build refuses stops the script at configure time.
refused_log=$(mktemp)
if scripts/package --build "$build" --site http://learn.example.org/ >"$refused_log" 2>&1; then
  fail "scripts/package refuses an http site for a release build"
else
  expect "scripts/package refuses an http site for a release build, saying why" \
    grep -q "LMS_SITE_URL 'http://learn.example.org/' is not allowed" "$refused_log"
fi
rm -f "$refused_log"

# The same folder, named by its absolute path, with no --site: the refused
# address is not kept, and nothing lands under the source tree.
mkdir -p "$build"
absolute=$(cd "$build" && pwd)
tree_before=$(ls -A)
deb=$(scripts/package --build "$absolute" | tail -n 1)
echo "package: $deb"
expect "the package is a file in the build folder given by its absolute path" \
  test -f "$deb" -a "$(dirname "$deb")" = "$absolute"
expect "the package's files were installed in the build folder, not under the source tree" \
  test "$(ls -A)" = "$tree_before" -a -x "$absolute/deb-root/usr/bin/$package"

lint=$(lintian "$deb" 2>&1 | grep -v '^running with root privileges' || true)
echo "lintian: ${lint:-(nothing)}"
expect "lintian reports no error and no warning" test -z "$(grep -E '^[EW]: ' <<<"$lint" || true)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
# Everything but dpkg's own database, which keeps its lock and journal files.
listing() { (cd "$root" && { find . -path ./var/lib/dpkg -prune -o -print; ls -A var/lib/dpkg/info | { grep -vx format || true; }; }) | sort; }
before=$(listing)
# The scratch root has none of the libraries the package depends on.
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(fakeroot)
log="$scratch/dpkg.log"
if ! "${as_root[@]}" dpkg --root="$root" --force-depends --force-script-chrootless --log=/dev/null -i "$deb" \
    >"$log" 2>&1; then
  cat "$log"
  fail "dpkg installs the package"
fi

installed=$(cd "$root" && find usr -type f -o -type l | sort)
expected=$(sort <<EOF2
usr/bin/$package
usr/share/applications/$id.desktop
usr/share/doc/$package/changelog.gz
usr/share/doc/$package/copyright
usr/share/icons/hicolor/128x128/apps/$id.png
usr/share/icons/hicolor/256x256/apps/$id.png
usr/share/icons/hicolor/32x32/apps/$id.png
usr/share/icons/hicolor/48x48/apps/$id.png
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/man/man1/$package.1.gz
usr/share/metainfo/$id.metainfo.xml
EOF2
)
expect "the package installs the executable, desktop entry, icons, metainfo, manual page and documents" \
  test "$installed" = "$expected"
[ "$installed" = "$expected" ] || diff <(echo "$expected") <(echo "$installed") || true
expect "dpkg records the package as installed" \
  grep -qx "Status: install ok installed" <(sed -n "/^Package: $package\$/,/^\$/p" "$root/var/lib/dpkg/status")

binary="$root/usr/bin/$package"
expect "the executable is executable" test -x "$binary"
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
expect "the package is a release build for the production site ($(cache LMS_SITE_URL))" \
  test "$(cache LEXORA_RELEASE)" = ON -a "$(cache LMS_SITE_URL)" = "https://learn.ovrelia.com/"
expect "the executable is stripped" test -z "$(file -b "$binary" | grep 'not stripped' || true)"
for size in 32 48 128 256; do
  expect "the ${size}x${size} icon is the icon set's" \
    cmp -s "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" "packaging/linux/icons/$size.png"
done

desktop="$root/usr/share/applications/$id.desktop"
metainfo="$root/usr/share/metainfo/$id.metainfo.xml"
output=$(desktop-file-validate "$desktop" 2>&1) && status=0 || status=$?
echo "desktop-file-validate: ${output:-(nothing)}"
expect "desktop-file-validate passes with nothing to say" test "$status" -eq 0 -a -z "$output"
output=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) && status=0 || status=$?
echo "appstreamcli validate: $output"
expect "appstreamcli validate passes" test "$status" -eq 0
key() { sed -n "s/^$1=//p" "$desktop"; }
expect "the desktop entry runs the installed executable" test -x "$root/usr/bin/$(key Exec)"
expect "the desktop entry's icon is the application id" test "$(key Icon)" = "$id"
expect "the desktop entry's window class is the application id (the window's WM_CLASS)" \
  test "$(key StartupWMClass)" = "$id"
expect "the desktop entry has a GenericName and Keywords" test -n "$(key GenericName)" -a -n "$(key Keywords)"
main_categories=$(key Categories | tr ';' '\n' | grep -cxE \
  'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility' || true)
expect "the desktop entry has one main category ($(key Categories))" test "$main_categories" -eq 1
expect "the metainfo launches the desktop entry" grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"

if ! "${as_root[@]}" dpkg --root="$root" --force-script-chrootless --log=/dev/null --purge "$package" \
    >"$log" 2>&1; then
  cat "$log"
  fail "dpkg removes the package"
fi
after=$(listing)
expect "removing the package leaves no file or directory behind" test "$before" = "$after"
[ "$before" = "$after" ] || diff <(echo "$before") <(echo "$after") || true
expect "dpkg no longer knows the package" test -z "$(grep "^Package: $package\$" "$root/var/lib/dpkg/status" || true)"

if [ "$failures" -ne 0 ]; then
  echo "package: $failures checks failed"
  exit 1
fi
echo "package: every check holds"
