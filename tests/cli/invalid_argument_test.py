#!/usr/bin/env python3
"""An argument that is not valid UTF-8 ends the real executable with status
101 and a report naming the argument, before any window exists."""

import os
import subprocess
import sys
import tempfile


def start_x_server():
    """Starts Xvfb on a display number it picks itself; returns (process, display)."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-screen", "0",
                               "1920x1200x24"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        server.kill()
        raise RuntimeError("Xvfb did not start")
    return server, ":" + number


def main() -> int:
    binary = sys.argv[1]
    server, display = start_x_server()
    try:
        with tempfile.TemporaryDirectory() as home:
            env = dict(os.environ, DISPLAY=display, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                       XDG_CACHE_HOME=os.path.join(home, "cache"), XDG_CONFIG_HOME=os.path.join(home, "config"))
            env.pop("WAYLAND_DISPLAY", None)
            # The raw byte 0xff, not its UTF-8 encoding.
            command = ["dbus-run-session", "--", binary, "valid", b"\xff"]
            result = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=50)
    finally:
        server.terminate()
        server.wait(timeout=10)
    stderr_lines = [line for line in result.stderr.decode("utf-8", "replace").splitlines()
                    if not line.startswith("dbus-daemon")]
    failures = []
    if result.returncode != 101:
        failures.append(f"exit status {result.returncode}, expected 101")
    expected = 'command-line argument 2 is not valid UTF-8: "\\xff"'
    if expected not in stderr_lines:
        failures.append(f"standard error lacks {expected!r}: {stderr_lines!r}")
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print("ok: status 101 and the report names argument 2")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
