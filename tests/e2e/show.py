#!/usr/bin/env python3
"""Shows the application on the sample site for scripts/run: serves the site
over plain HTTP on loopback (which the engine treats as a secure context),
then runs the application on the display, or, without one, on a private X
server, where it takes a screenshot once the page has painted.

    show.py --binary build/ovrel-lexora-desktop --port 8480 [--screenshot PATH]"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import PRODUCT_NAME, SITE, Failure, Processes, Results, log, wait_until  # noqa: E402


def serve(processes, temp, port, results):
    ready = os.path.join(temp, "server.ready")
    processes.start("server", [sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "server.py"),
                               "--site", SITE, "--port", str(port), "--results", results.path,
                               "--log", os.path.join(temp, "server.log"), "--ready", ready],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_until("the site's server", lambda: os.path.exists(ready), 15)


# Below the menu bar, a page that has painted shows text and pictures in many
# colours; the web view before its first paint is one plain colour.
MENU_BAR_ALLOWANCE = 40
PAINTED_COLOURS = 16


def page_painted(environment, temp):
    """True once the window's web view shows the page: its area below the
    menu bar holds more than a few colours."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % PRODUCT_NAME], env=environment,
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout.split()
    if not found:
        return False
    shot = os.path.join(temp, "window.png")
    if subprocess.run(["import", "-window", found[-1], shot], env=environment, stdout=subprocess.DEVNULL,
                      stderr=subprocess.DEVNULL).returncode != 0:
        return False
    colours = subprocess.run(["convert", shot, "-crop", "+0+%d" % MENU_BAR_ALLOWANCE, "+repage", "-format", "%k", "info:"],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout.strip()
    return colours.isdigit() and int(colours) > PAINTED_COLOURS


def free_display():
    for number in range(90, 140):
        if not os.path.exists("/tmp/.X11-unix/X%d" % number) and not os.path.exists("/tmp/.X%d-lock" % number):
            return number
    raise Failure("no free X display number")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--port", type=int, default=8480)
    parser.add_argument("--screenshot", required=True)
    parser.add_argument("--headless", action="store_true", help="use a private X server even with a display")
    options = parser.parse_args()

    temp = tempfile.mkdtemp(prefix="lexora-run-")
    processes = Processes()
    results = Results(os.path.join(temp, "results.jsonl"))
    try:
        serve(processes, temp, options.port, results)
        if os.environ.get("DISPLAY") and not options.headless:
            log("Showing the sample site on %s; close the window to end." % os.environ["DISPLAY"])
            return subprocess.run([options.binary]).returncode

        # No display: a private X server, window manager and session bus,
        # and a throwaway home, so nothing of the user's is touched.
        display = free_display()
        environment = dict(os.environ, DISPLAY=":%d" % display, HOME=temp,
                           XDG_DATA_HOME=os.path.join(temp, "data"), XDG_CACHE_HOME=os.path.join(temp, "cache"),
                           XDG_CONFIG_HOME=os.path.join(temp, "config"), NO_AT_BRIDGE="1")
        processes.start("Xvfb", ["Xvfb", ":%d" % display, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until("the X server", lambda: os.path.exists("/tmp/.X11-unix/X%d" % display), 15)
        processes.start("openbox", ["openbox", "--sm-disable"], env=environment,
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        app = processes.start("app", ["dbus-run-session", "--", options.binary], env=environment,
                              stdout=open(os.path.join(temp, "app.log"), "w"), stderr=subprocess.STDOUT)
        wait_until("the course page", lambda: results.requested("/app.js") or app.poll() is not None, 60)
        if app.poll() is not None:
            raise Failure("the application ended early with status %s" % app.returncode)
        wait_until("the page to paint", lambda: page_painted(environment, temp) or app.poll() is not None, 60, 0.25)
        if app.poll() is not None:
            raise Failure("the application ended early with status %s" % app.returncode)
        subprocess.run(["import", "-window", "root", options.screenshot], env=environment, check=True)
        log("Screenshot of the application on the sample site: %s" % os.path.abspath(options.screenshot))
        subprocess.run(["wmctrl", "-c", PRODUCT_NAME], env=environment)
        try:
            app.wait(timeout=15)
        except subprocess.TimeoutExpired:
            raise Failure("the application did not end after its window was closed")
        return 0
    except Failure as failure:
        log("FAIL: %s" % failure)
        log_path = os.path.join(temp, "app.log")
        if os.path.exists(log_path):
            with open(log_path, encoding="utf-8", errors="replace") as source:
                log(source.read()[-4000:])
        return 1
    finally:
        processes.stop_all()
        shutil.rmtree(temp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
