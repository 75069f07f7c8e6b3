#!/usr/bin/env python3
"""The macOS link refuses planted faults.

Runs scripts/macos-link --only on a fixture in which every line marked
"FAULT[symbol]" holds one fault the compiler accepts and the linker must
refuse (a C function of AppKit that does not exist, a misspelled class, a
function of libc++ that macOS 12.0's library lacks and its headers do not
mark).
The link must fail; each named symbol must be reported undefined, and where
the linker places the reference on a line of the fixture (a call), on the
marked line; no other symbol may be undefined, so that everything else in
the fixture (real AppKit functions and classes, a subclass of NSWindow)
links against the stubs.
"""
import argparse
import pathlib
import re
import subprocess
import sys
import tempfile


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--link", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("fixture")
    args = parser.parse_args()

    fixture = pathlib.Path(args.fixture).resolve()
    expected = {}
    for number, line in enumerate(fixture.read_text().splitlines(), start=1):
        match = re.search(r"// FAULT\[([^\]]+)\]:\s*(.*)", line)
        if match:
            expected[match.group(1)] = (number, match.group(2))
    if not expected:
        print("no FAULT lines in the fixture")
        return 1

    with tempfile.TemporaryDirectory() as out:
        run = subprocess.run([args.link, "--build", args.build, "--out", out, "--only", str(fixture)],
                             capture_output=True, text=True, timeout=240)
    output = run.stdout + run.stderr

    # "error: undefined symbol: NAME" and the ">>> referenced by FILE:LINE" lines under it.
    undefined: dict[str, set[int]] = {}
    current = None
    for line in output.splitlines():
        match = re.search(r"error: undefined symbol: (\S+)", line)
        if match:
            current = match.group(1)
            undefined.setdefault(current, set())
            continue
        match = re.search(r">>> referenced by .*\(([^():]+):(\d+)\)", line)
        if current and match and pathlib.Path(match.group(1)).name == fixture.name:
            undefined[current].add(int(match.group(2)))

    failures = []
    if run.returncode == 0:
        failures.append("the link passed the fixture")
    for symbol, (number, what) in sorted(expected.items()):
        if symbol not in undefined:
            failures.append(f"not refused: {symbol} ({fixture.name}:{number}, {what})")
        elif undefined[symbol] and undefined[symbol] != {number}:
            failures.append(f"{symbol} placed on lines {sorted(undefined[symbol])}, not {number}")
    for symbol in sorted(set(undefined) - set(expected)):
        failures.append(f"undefined symbol on no FAULT line: {symbol}")
    if failures:
        print(output)
        print("\n".join(failures))
        return 1
    for symbol, (number, what) in sorted(expected.items(), key=lambda item: item[1]):
        where = f"line {number}" if undefined[symbol] else "its file"
        print(f"refused {fixture.name}:{number}: {what} ({symbol}, placed on {where})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
