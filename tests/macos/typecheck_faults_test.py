#!/usr/bin/env python3
"""The macOS type check reports planted faults.

Runs scripts/macos-typecheck on fixture files in which every line marked
"FAULT" holds one fault (a misspelled selector, a delegate of the wrong
protocol, a delegate method of the wrong signature, a delegate released at
once through a weak property of WebKit or of AppKit, an API newer than the
deployment target used unguarded, nil where AppKit wants an object, a
constant Apple deprecated, an integer where AppKit has an NS_ENUM, a
selector Apple's headers no longer have, a part of libc++ newer than the
deployment target, a Linux-only header, the Linux form of a call). The
check must fail, report an error on every marked line (directly or as the
include that led to it), and report nothing on any other line of the
fixtures.
"""
import argparse
import pathlib
import re
import subprocess
import sys


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--typecheck", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("fixtures", nargs="+")
    args = parser.parse_args()

    expected = {}
    for fixture in args.fixtures:
        path = pathlib.Path(fixture).resolve()
        for number, line in enumerate(path.read_text().splitlines(), start=1):
            if "// FAULT:" in line:
                expected[(path.name, number)] = line.split("// FAULT:", 1)[1].strip()
    if not expected:
        print("no FAULT lines in the fixtures")
        return 1

    run = subprocess.run([args.typecheck, "--build", args.build, *args.fixtures],
                         capture_output=True, text=True, timeout=240)
    output = run.stdout + run.stderr
    reported = set()
    fixture_names = {pathlib.Path(f).name for f in args.fixtures}
    for match in re.finditer(r"([^\s:]+):(\d+):\d+: error:", output):
        name = pathlib.Path(match.group(1)).name
        if name in fixture_names:
            reported.add((name, int(match.group(2))))
    for match in re.finditer(r"In file included from ([^\s:]+):(\d+):", output):
        name = pathlib.Path(match.group(1)).name
        if name in fixture_names:
            reported.add((name, int(match.group(2))))

    failures = []
    if run.returncode == 0:
        failures.append("the check passed the fixtures")
    for (name, number), what in sorted(expected.items()):
        if (name, number) not in reported:
            failures.append(f"not reported: {name}:{number} ({what})")
    for name, number in sorted(reported - set(expected)):
        failures.append(f"reported on an unmarked line: {name}:{number}")
    if failures:
        print(output)
        print("\n".join(failures))
        return 1
    for (name, number), what in sorted(expected.items()):
        print(f"reported {name}:{number}: {what}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
