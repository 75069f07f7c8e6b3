#!/usr/bin/env python3
"""The bundle's .icns holds the application's icon at every size given.

Reads the icon family's table of contents, extracts each image with
icns2png and compares its pixels with the PNG it was made from (both
decoded to 8-bit RGBA by ImageMagick): the icon must be the Linux icons'
own, size for size. Exits 77 (skipped) without icns2png or ImageMagick.
"""
import argparse
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile


def rgba(path: pathlib.Path) -> bytes:
    return subprocess.run(["convert", str(path), "-depth", "8", "rgba:-"], capture_output=True,
                          check=True).stdout


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--icns", required=True)
    parser.add_argument("pngs", nargs="+")
    args = parser.parse_args()
    if not shutil.which("icns2png") or not shutil.which("convert"):
        print("icns2png or ImageMagick missing: skipped")
        return 77

    data = pathlib.Path(args.icns).read_bytes()
    if data[:4] != b"icns" or struct.unpack(">I", data[4:8])[0] != len(data):
        print("not an icon family, or its length is wrong")
        return 1

    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        out = pathlib.Path(scratch)
        subprocess.run(["icns2png", "-x", "-o", str(out), args.icns], capture_output=True, check=True)
        for png in map(pathlib.Path, args.pngs):
            size = int(subprocess.run(["identify", "-format", "%w", str(png)], capture_output=True, text=True,
                                      check=True).stdout)
            extracted = sorted(out.glob(f"*_{size}x{size}x32.png"))
            if not extracted:
                failures.append(f"{size}x{size}: not in the icon")
                continue
            source, made = rgba(png), rgba(extracted[0])
            if len(source) != len(made):
                failures.append(f"{size}x{size}: size differs")
                continue
            # The family stores 8 bits per channel; colour under fully
            # transparent pixels is not kept.
            differing = 0
            for offset in range(0, len(source), 4):
                a, b = source[offset:offset + 4], made[offset:offset + 4]
                if a[3] == 0 and b[3] == 0:
                    continue
                if max(abs(x - y) for x, y in zip(a, b)) > 2:
                    differing += 1
            if differing:
                failures.append(f"{size}x{size}: {differing} pixels differ from {png.name}")
            else:
                print(f"{size}x{size}: the pixels of {png.name}")
    if failures:
        print("\n".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
