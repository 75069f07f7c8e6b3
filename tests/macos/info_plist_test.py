#!/usr/bin/env python3
"""The bundle's generated Info.plist and the entitlements file.

Parses both with plistlib and checks what macOS reads from them: the
product identity and version given on the command line (the build's own
values), the executable, the minimum system version, the category, high
resolution, usage descriptions for camera and microphone (without which
macOS ends the process at the first capture), App Transport Security left
alone unless the site is a plain-http development one; and the hardened runtime's
entitlements for camera, audio input, network and user-selected files.
"""
import argparse
import plistlib
import sys


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--plist", required=True)
    parser.add_argument("--entitlements", required=True)
    parser.add_argument("--id", required=True)
    parser.add_argument("--name", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--minimum", required=True)
    parser.add_argument("--site", required=True)
    args = parser.parse_args()

    with open(args.plist, "rb") as file:
        info = plistlib.load(file)
    with open(args.entitlements, "rb") as file:
        entitlements = plistlib.load(file)

    expected = {
        "CFBundleIdentifier": args.id,
        "CFBundleName": args.name,
        "CFBundleDisplayName": args.name,
        "CFBundleExecutable": args.name,
        "CFBundleShortVersionString": args.version,
        "CFBundleVersion": args.version,
        "CFBundlePackageType": "APPL",
        "CFBundleIconFile": "AppIcon",
        "LSMinimumSystemVersion": args.minimum,
        "LSApplicationCategoryType": "public.app-category.education",
        "NSHighResolutionCapable": True,
    }
    failures = []
    for key, value in expected.items():
        if info.get(key) != value:
            failures.append(f"Info.plist {key}: {info.get(key)!r}, expected {value!r}")
    for key in ("NSCameraUsageDescription", "NSMicrophoneUsageDescription"):
        text = info.get(key)
        if not isinstance(text, str) or not text.strip():
            failures.append(f"Info.plist {key}: missing or empty")
        elif "@" in text:
            failures.append(f"Info.plist {key}: unreplaced placeholder in {text!r}")
    # App Transport Security is relaxed for local addresses alone, and only
    # for a plain-http development site.
    transport = info.get("NSAppTransportSecurity")
    if args.site.startswith("http://"):
        if transport != {"NSAllowsLocalNetworking": True}:
            failures.append(f"Info.plist NSAppTransportSecurity for {args.site}: {transport!r}")
    elif transport is not None:
        failures.append(f"Info.plist NSAppTransportSecurity for an https site: {transport!r}")
    for key, value in info.items():
        if isinstance(value, str) and "@" in value:
            failures.append(f"Info.plist {key}: unreplaced placeholder in {value!r}")

    for key in ("com.apple.security.device.camera", "com.apple.security.device.audio-input",
                "com.apple.security.network.client", "com.apple.security.files.user-selected.read-only"):
        if entitlements.get(key) is not True:
            failures.append(f"entitlements {key}: {entitlements.get(key)!r}, expected True")
    unexpected = set(entitlements) - {"com.apple.security.device.camera", "com.apple.security.device.audio-input",
                                      "com.apple.security.network.client",
                                      "com.apple.security.files.user-selected.read-only"}
    if unexpected:
        failures.append(f"entitlements beyond the four the application needs: {sorted(unexpected)}")

    if failures:
        print("\n".join(failures))
        return 1
    print(f"Info.plist: {args.id} {args.version}, macOS {args.minimum}; entitlements: 4")
    return 0


if __name__ == "__main__":
    sys.exit(main())
