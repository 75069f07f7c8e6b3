#!/usr/bin/env python3
"""Runs one end-to-end case: the real application, built against the sample
site at https://localhost:8443/, on a private X display, with the site's pages
reporting what they observe to the site's server.

    run_case.py --binary build/ovrel-lexora-desktop --case bridge --display 140

Exit status 0 when every check of the case holds, 77 when the case cannot run
here (not root), 1 otherwise."""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import PRODUCT_NAME, Failure, Run, check, enter_namespaces, log, wait_until  # noqa: E402


def all_checks_hold(report):
    failed = [result for result in report["results"] if not result["ok"]]
    for result in report["results"]:
        log(("ok: " if result["ok"] else "FAILED: ") + result["check"] + "  " + str(result["detail"]))
    if failed:
        raise Failure("%d page checks failed" % len(failed))


def close_from_window_manager(run, window):
    run.x(["wmctrl", "-i", "-c", window])


def exits_cleanly(run, timeout=15):
    status = run.wait_exit(timeout)
    check(status == 0, "the application exited with status 0 (got %s)" % status)


def title_is_product_name(run, window):
    title = run.x(["xdotool", "getwindowname", window]).stdout.strip()
    check(title == PRODUCT_NAME, "the window title stays %r (got %r)" % (PRODUCT_NAME, title))


def viewport_offset(run, window):
    """Where the web view's top-left lies in the window: the pointer is moved
    to a known point and the page reports where it saw it."""
    run.x(["xdotool", "mousemove", "--window", window, "401", "401"])
    pointer = run.results.report("pointer")
    return 401 - pointer["x"], 401 - pointer["y"]


def click_in_page(run, window, offset, point, button=1, repeat=1):
    run.click(window, offset[0] + point["x"], offset[1] + point["y"], button, repeat)


# Cases -----------------------------------------------------------------------

def case_bridge(run):
    run.launch()
    window = run.window()
    all_checks_hold(run.results.report("bridge", timeout=40))
    for where in ("same", "cross"):
        frame = run.results.report("frame-" + where)
        check(frame["isVeska"] == "undefined" and frame["internals"] == "undefined",
              "no bridge in a %s-origin frame (%s)" % (where, frame))
    cross = run.results.report("frame-cross")
    close_from_window_manager(run, window)
    exits_cleanly(run)
    # One refusal for the page's own request with a wrong key, and one for
    # the frame's message, if the frame could post at all.
    with open(run.app_log, encoding="utf-8", errors="replace") as source:
        refusals = source.read().count("carried a wrong invoke key")
    expected = 2 if cross["posted"] else 1
    check(refusals == expected, "requests with a wrong key are refused, the frame's included (%d lines, frame posted: %s)"
          % (refusals, cross["posted"]))


def case_fallback(run):
    run.launch()
    window = run.window()
    all_checks_hold(run.results.report("fallback", timeout=40))
    close_from_window_manager(run, window)
    exits_cleanly(run)


def files_named(root, fragment):
    found = []
    for directory, _, names in os.walk(root):
        found += [os.path.join(directory, name) for name in names if fragment in name]
    return found


def case_policies(run):
    run.launch()
    window = run.window()
    all_checks_hold(run.results.report("dialogs", timeout=40))
    layout = run.results.report("layout")
    log("camera and microphone request: %s" % layout["camera"])
    title_is_product_name(run, window)
    offset = viewport_offset(run, window)
    for target in ("blank", "download", "zip"):
        click_in_page(run, window, offset, layout[target])
        time.sleep(1.5)
    click_in_page(run, window, offset, layout["finish"])
    after = run.results.report("after-clicks")
    check(after["sameDocument"] and after["url"].endswith("/cases/policies.html"),
          "the page stayed where it was after the clicks (%s)" % after["url"])
    check(sorted(after["clicked"]) == ["blank", "download", "zip"], "each link was clicked (%s)" % after["clicked"])
    check(not run.results.requested("/cases/frame.html"), "the target=_blank link loaded nothing")
    check(len([t for t in run.window_titles() if t]) == 1, "no second window was opened (%s)" % run.window_titles())
    check(files_named(run.temp, "syllabus") == [], "no downloaded file was written")
    close_from_window_manager(run, window)
    exits_cleanly(run)


def case_history(run):
    run.launch()
    window = run.window()
    run.results.report("a-first", timeout=40)
    run.results.report("b-ready")
    offset = viewport_offset(run, window)
    middle = {"x": 600, "y": 400}
    # A double press of the back button whose mouse-ups the page prevents.
    click_in_page(run, window, offset, middle, button=8, repeat=2)
    events = run.results.report("b-events")
    kinds = [(event["type"], event["button"], event["detail"]) for event in events["events"]]
    check(kinds == [("mousedown", 3, 1), ("mouseup", 3, 1), ("mousedown", 3, 2), ("mouseup", 3, 2)],
          "the back button gives mousedown and mouseup with button 3, detail counting the clicks (%s)"
          % events["events"])
    down = events["events"][0]
    check(down["x"] == 600 and down["y"] == 400 and down["target"] == "area" and down["bubbles"] and down["cancelable"],
          "the synthetic event is at the click point, on the element there (%s)" % down)
    check(events["url"].endswith("/cases/history-b.html"), "a prevented mouse-up keeps the page")
    time.sleep(0.5)
    check(not any(r.get("name") == "a-returned" for r in run.results.reports()), "the page did not go back")
    click_in_page(run, window, offset, middle, button=8)
    run.results.report("a-returned")
    log("ok: the back button went back in history")
    click_in_page(run, window, offset, middle, button=9)
    run.results.report("b-forward")
    log("ok: the forward button went forward in history")
    close_from_window_manager(run, window)
    exits_cleanly(run)


def geometry(run, window):
    out = run.x(["xdotool", "getwindowgeometry", "--shell", window]).stdout
    values = dict(line.split("=", 1) for line in out.split() if "=" in line)
    return int(values["WIDTH"]), int(values["HEIGHT"])


def case_window(run):
    run.launch()
    window = run.window()
    size = run.results.report("size", timeout=40)
    check((size["width"], size["height"]) == (1440, 920), "the content is 1440x920 (%s)" % size)
    title_is_product_name(run, window)
    width, height = geometry(run, window)
    menu = height - 920
    run.x(["xdotool", "windowsize", window, "800", "600"])
    time.sleep(1.5)
    width, height = geometry(run, window)
    check(width >= 1180 and height - menu >= 780,
          "a resize below the minimum is refused (window %dx%d, menu bar %d)" % (width, height, menu))
    run.x(["xdotool", "windowsize", window, "1300", str(850 + menu)])
    resized = wait_until("the page to see the resize", lambda: [r for r in run.results.reports()
                                                                if r.get("name") == "resized" and r["width"] == 1300], 10)[-1]
    check((resized["width"], resized["height"]) == (1300, 850), "a resize above the minimum reaches the page (%s)" % resized)
    small = [r for r in run.results.reports() if r.get("name") == "resized" and (r["width"] < 1180 or r["height"] < 780)]
    check(small == [], "the page never saw a size below 1180x780")
    close_from_window_manager(run, window)
    exits_cleanly(run)


def ending_case(end):
    """A case that ends the application one way once its page is up; it must exit with status 0."""
    def case(run):
        run.launch()
        window = run.window()
        run.results.report("size", timeout=40)
        end(run, window)
        exits_cleanly(run)
    return case


case_close_key = ending_case(lambda run, window: run.key(window, "ctrl+w"))
case_close_window_manager = ending_case(close_from_window_manager)
case_quit_key = ending_case(lambda run, window: run.key(window, "ctrl+q"))


def case_persist(run):
    run.launch()
    window = run.window()
    first = run.results.report("persist-read", timeout=40)
    check(first["cookie"] == "" and first["local"] is None and first["indexed"] is None,
          "a fresh data store is empty (%s)" % first)
    run.results.report("persist-written")
    time.sleep(1)
    run.key(window, "ctrl+q")
    exits_cleanly(run)
    store = os.path.join(run.home, "data", "com.ovrelia.lexoradesktop")
    check(os.path.isfile(os.path.join(store, "cookies.sqlite")),
          "the data store lives under the XDG data directory, named by the application id")
    run.results.clear()
    run.launch()
    run.window()
    second = run.results.report("persist-read", timeout=40)
    check(second["cookie"] == "remembered", "the cookie survived the restart (%s)" % second)
    check(second["local"] == "remembered", "local storage survived the restart (%s)" % second)
    check(second["indexed"] == "remembered", "IndexedDB survived the restart (%s)" % second)
    run.key(run.window(), "ctrl+q")
    exits_cleanly(run)


def reported(run, name):
    return [report for report in run.results.reports() if report.get("name") == name]


def case_keyboard(run):
    run.launch()
    window = run.window()
    ready = run.results.report("ready", timeout=40)
    run.key(window, "Tab")
    run.results.report("focused")
    run.key(window, "Tab")
    wait_until("the second focus", lambda: len(reported(run, "focused")) >= 2, 10)
    check([r["id"] for r in reported(run, "focused")][:2] == ["first", "second"], "Tab moves through the links")
    # The file chooser: a native dialog, modal for the application.
    offset = viewport_offset(run, window)
    click_in_page(run, window, offset, ready["upload"])
    wait_until("the file chooser", lambda: len(run.window_titles()) == 2, 15)
    log("ok: the file chooser opened (%s)" % run.x(["wmctrl", "-l"]).stdout.strip())
    run.x(["xdotool", "key", "Escape"])
    wait_until("the file chooser to close", lambda: run.window_titles() == [PRODUCT_NAME], 10)
    time.sleep(0.5)
    check(reported(run, "file-chosen") == [], "cancelling the chooser leaves the input unchanged")
    # No inspector: its shortcuts open nothing.
    for keys in ("ctrl+shift+i", "F12"):
        run.key(window, keys)
    time.sleep(1)
    check(run.window_titles() == [PRODUCT_NAME], "the inspector's shortcuts open no window")
    # About, from the menu bar: the first item of the first menu, which
    # opens just below the menu bar (whose height is the viewport's offset).
    run.click(window, 20, offset[1] // 2)
    time.sleep(0.7)
    run.click(window, 60, offset[1] + 12)
    about = "About " + PRODUCT_NAME
    wait_until("the About dialog", lambda: about in run.window_titles(), 10)
    log("ok: About opens the About dialog")
    run.x(["xdotool", "key", "Escape"])
    wait_until("the About dialog to close", lambda: about not in run.window_titles(), 10)
    close_from_window_manager(run, window)
    exits_cleanly(run)


def case_second_launch(run):
    first = run.launch()
    window = run.window()
    run.results.report("size", timeout=40)
    second = run.launch()
    status = run.wait_exit(20)
    check(status == 0 and first.poll() is None, "a second launch ends at once with status 0; the first runs on")
    run.app = first
    check(run.window_titles() == [PRODUCT_NAME], "the second launch opened no window of its own")
    close_from_window_manager(run, window)
    exits_cleanly(run)


def web_process_environment(app):
    """The environment the engine's web process (a descendant of the
    application, inside the sandbox) was started with."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as source:
                    text = source.read()
                parents[int(entry)] = int(text[text.rfind(")") + 2:].split()[1])
            except (OSError, ValueError, IndexError):
                pass

    def descends(pid):
        for _ in range(16):
            if pid == app.pid:
                return True
            pid = parents.get(pid, 0)
        return False

    for pid in parents:
        try:
            with open("/proc/%d/comm" % pid) as source:
                name = source.read().strip()
            if name == "WebKitWebProces" and descends(pid):
                with open("/proc/%d/environ" % pid, "rb") as source:
                    return source.read().split(b"\0")
        except OSError:
            pass
    return None


def case_rendering(run):
    # The override, both ways: the non-GL path (the engine's DMA-BUF renderer
    # off, hardware acceleration never) and the engine's defaults; the page
    # loads and lays out either way.
    for choice, switched_off in (("software", True), ("hardware", False)):
        run.results.clear()
        app = run.launch({"LEXORA_GL": choice, "WEBKIT_DISABLE_DMABUF_RENDERER": None})
        window = run.window()
        size = run.results.report("size", timeout=40)
        check(size["width"] > 0, "LEXORA_GL=%s: the page loads and lays out (%s)" % (choice, size))
        environment = wait_until("the web process", lambda: web_process_environment(app), 20)
        dmabuf_off = b"WEBKIT_DISABLE_DMABUF_RENDERER=1" in environment
        check(dmabuf_off == switched_off,
              "LEXORA_GL=%s: the web process runs with the DMA-BUF renderer %s" %
              (choice, "off" if switched_off else "on (the engine's default)"))
        close_from_window_manager(run, window)
        exits_cleanly(run)


def case_drag(run):
    run.launch()
    window = run.window()
    ready = run.results.report("ready", timeout=40)
    offset = viewport_offset(run, window)
    source, zone = ready["source"], ready["zone"]
    run.x(["xdotool", "mousemove", "--window", window, str(offset[0] + source["x"]), str(offset[1] + source["y"])])
    run.x(["xdotool", "mousedown", "1"])
    for step in range(1, 21):
        x = source["x"] + (zone["x"] - source["x"]) * step // 20
        y = source["y"] + (zone["y"] - source["y"]) * step // 20
        run.x(["xdotool", "mousemove", "--window", window, str(offset[0] + x), str(offset[1] + y)])
        time.sleep(0.05)
    time.sleep(0.3)
    run.x(["xdotool", "mouseup", "1"])
    time.sleep(1)
    click_in_page(run, window, offset, ready["finish"])
    seen = run.results.report("drag-events")["seen"]
    log("events the page saw: %s" % seen)
    check(not any(kind in seen for kind in ("dragenter", "dragover", "drop")),
          "no drag over the web view reaches the page's drop target")
    close_from_window_manager(run, window)
    exits_cleanly(run)


CASES = {
    "drag": ("/cases/drag.html", case_drag),
    "rendering": ("/cases/window.html", case_rendering),
    "keyboard": ("/cases/keyboard.html", case_keyboard),
    "second-launch": ("/cases/window.html", case_second_launch),
    "bridge": ("/cases/bridge.html", case_bridge),
    "fallback": ("/cases/fallback.html", case_fallback),
    "policies": ("/cases/policies.html", case_policies),
    "history": ("/cases/history-a.html", case_history),
    "window": ("/cases/window.html", case_window),
    "close-key": ("/cases/window.html", case_close_key),
    "close-window-manager": ("/cases/window.html", case_close_window_manager),
    "quit-key": ("/cases/window.html", case_quit_key),
    "persist": ("/cases/persist.html", case_persist),
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--case", required=True, choices=sorted(CASES))
    parser.add_argument("--display", type=int, required=True)
    parser.add_argument("--timeout", type=int, default=150)
    options = parser.parse_args()

    status = enter_namespaces(options.display, options.timeout)
    if status is not None:
        return status
    start, case = CASES[options.case]
    try:
        with Run(os.path.abspath(options.binary), options.display, start) as run:
            case(run)
    except Failure as failure:
        log("FAIL: %s" % failure)
        return 1
    log("PASS: %s" % options.case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
