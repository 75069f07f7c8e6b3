#!/usr/bin/env python3
"""Runs one end-to-end case: the real application, built against the sample
site at https://localhost:8443/, on a private X display, with the site's pages
reporting what they observe to the site's server.

    run_case.py --binary build/ovrel-lexora-desktop --case bridge --display 140

Exit status 0 when every check of the case holds, 77 when the case cannot run
here (not root), 1 otherwise."""

import json
import os
import signal
import socket
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import harness  # noqa: E402
from harness import PRODUCT_NAME, Failure, check, log, wait_until  # noqa: E402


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


def case_attachment(run):
    """An HTML page served as an attachment is never shown: not in a frame,
    not in the main frame; its script never runs and the page stays."""
    run.launch()
    window = run.window()
    frame = run.results.report("attachment-frame", timeout=40)
    log("the frame after its attachment: %s" % frame)
    main = run.results.report("attachment-main", timeout=20)
    requests = [entry for entry in run.results.entries() if entry.get("request") == "/files/upload.html"]
    check(len(requests) == 2, "the frame and the main frame both asked for the attachment (%d requests)" % len(requests))
    check(not any(r.get("name") == "attachment-ran" for r in run.results.reports()),
          "the attachment's script never ran, in the frame or in the main frame")
    check(frame["frameUrl"] in ("about:blank", None) and "An uploaded page" not in (frame["frameText"] or ""),
          "the frame shows nothing of the attachment (%s)" % frame)
    check(main["sameDocument"] and main["url"].endswith("/cases/attachment.html"),
          "the page stayed where it was after navigating to the attachment (%s)" % main)
    check(files_named(run.temp, "upload") == [], "no file was written")
    title_is_product_name(run, window)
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
    returned = run.results.report("a-returned")
    # No back/forward cache keeps a page that was left (it would stay in the
    # web process for good): going back and forward loads the page again.
    check(returned.get("persisted") is False, "going back loads the page again (%s)" % returned)
    log("ok: the back button went back in history")
    click_in_page(run, window, offset, middle, button=9)
    forward = run.results.report("b-forward")
    check(forward.get("persisted") is False, "going forward loads the page again (%s)" % forward)
    log("ok: the forward button went forward in history")
    close_from_window_manager(run, window)
    exits_cleanly(run)


def geometry(run, window):
    out = run.x(["xdotool", "getwindowgeometry", "--shell", window]).stdout
    values = dict(line.split("=", 1) for line in out.split() if "=" in line)
    return int(values["WIDTH"]), int(values["HEIGHT"])


ICONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging", "linux", "icons")


def icon_set_pixels(size):
    """The RGBA bytes of the icon set's PNG of that size."""
    return image_pixels(os.path.join(ICONS, "%d.png" % size))


def image_pixels(path):
    """The RGBA bytes of an image file."""
    return subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True, stdout=subprocess.PIPE).stdout


def window_icon_and_class(run, window):
    """The window's class is the desktop entry's StartupWMClass, and its icon
    (_NET_WM_ICON) is the icon set's 32x32 image."""
    out = run.x(["xprop", "-id", window, "WM_CLASS"]).stdout
    names = [part.strip().strip('"') for part in out.split("=", 1)[1].split(",")]
    entry = os.path.join(os.path.dirname(run.binary), "packaging", "linux", "com.ovrelia.lexoradesktop.desktop")
    with open(entry, encoding="utf-8") as source:
        wm_class = next(line.split("=", 1)[1].strip() for line in source if line.startswith("StartupWMClass="))
    log("WM_CLASS: %s" % out.strip())
    check(names == [wm_class, wm_class], "the window's WM_CLASS is the desktop entry's StartupWMClass %r (%s)"
          % (wm_class, names))
    values = run.cardinals(window, "_NET_WM_ICON")
    check(values[:2] == [32, 32] and len(values) == 2 + 32 * 32, "the window has one 32x32 icon (%s)" % values[:2])
    expected = icon_set_pixels(32)
    differing = 0
    for index, argb in enumerate(values[2:]):
        r, g, b, a = expected[index * 4:index * 4 + 4]
        shown = ((argb >> 16) & 255, (argb >> 8) & 255, argb & 255, argb >> 24)
        if shown[3] != a or (a and shown[:3] != (r, g, b)):
            differing += 1
    check(differing == 0, "the window's icon is the icon set's 32x32 image (%d pixels differ)" % differing)


def case_window(run):
    run.launch()
    window = run.window()
    size = run.results.report("size", timeout=40)
    check((size["width"], size["height"]) == (1440, 920), "the content is 1440x920 (%s)" % size)
    title_is_product_name(run, window)
    window_icon_and_class(run, window)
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


def running(pid):
    """True while the process exists and is not a zombie."""
    try:
        with open("/proc/%d/stat" % pid) as source:
            text = source.read()
    except OSError:
        return False
    return text[text.rfind(")") + 2] != "Z"


def case_quit_relaunch(run):
    """Quit (Ctrl+Q), then closing the last window: each time the process,
    with every helper process of the engine's, ends soon after its window
    went, and a launch right after the window went opens a window of its own
    instead of reaching the instance that is ending. The accessibility bus
    and a screen reader's listener run before the application starts, as on
    a desktop with a screen reader, and the accessibility bridge is on."""
    run.accessibility = True
    log("the accessibility bus: %s" % run.start_accessibility_bus())
    current = run.launch()
    window = run.window()
    run.results.report("size", timeout=40)
    for end in ("ctrl+q", "close"):
        helpers = harness.processes_below(current.pid)
        pressed = time.monotonic()
        if end == "close":
            close_from_window_manager(run, window)
        else:
            run.key(window, end)
        wait_until("the window to go", lambda: window not in run.x(["xdotool", "search", "--onlyvisible", "--name",
                                                                    "^%s$" % PRODUCT_NAME], check=False).stdout.split(),
                   10, interval=0.01)
        gone = time.monotonic()
        run.results.clear()
        following = run.launch(log=os.path.join(run.temp, "after-%s.log" % end))
        status = current.wait(timeout=15)
        ended = time.monotonic() - gone
        wait_until("the engine's helper processes to end",
                   lambda: not any(running(pid) for pid in helpers), 15, interval=0.01)
        all_ended = time.monotonic() - gone
        log("%s: the window went %.2f s after it, the process %.2f s after the window, its %d helper processes "
            "%.2f s after the window" % (end, gone - pressed, ended, len(helpers), all_ended))
        check(status == 0, "%s: the ending instance exits with status 0 (%s)" % (end, status))
        check(ended < 0.5, "%s: the process ends within 0.5 s after its window went (%.2f s)" % (end, ended))
        check(len(helpers) > 0 and all_ended < 0.5, "%s: and every one of its %d helper processes too (%.2f s)"
              % (end, len(helpers), all_ended))
        run.app = current = following
        window = run.window(timeout=20)
        run.results.report("size", timeout=40)
        check(following.poll() is None, "%s: the launch made meanwhile runs on with a window of its own" % end)
    run.key(window, "ctrl+q")
    exits_cleanly(run)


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


def about_shows_the_icon(run, title):
    """The About dialog shows the application's icon: its dominant colour
    covers as much of the dialog as the icon set's image at the size shown."""
    dialog = run.x(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title]).stdout.split()[-1]
    time.sleep(0.5)
    shot = os.path.join(run.temp, "about.png")
    run.x(["import", "-window", dialog, shot])
    pixels = image_pixels(shot)
    blue = sum(1 for i in range(0, len(pixels), 4)
               if all(abs(pixels[i + c] - (31, 78, 140)[c]) <= 6 for c in range(3)))
    check(blue > 500, "the About dialog shows the application's icon (%d pixels of its colour)" % blue)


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
    about_shows_the_icon(run, about)
    run.x(["xdotool", "key", "Escape"])
    wait_until("the About dialog to close", lambda: about not in run.window_titles(), 10)
    close_from_window_manager(run, window)
    exits_cleanly(run)


def window_shown(run, window):
    """True while the window is mapped and not iconified (WM_STATE NormalState)."""
    mapped = "IsViewable" in run.x(["xwininfo", "-id", window]).stdout
    return mapped and run.cardinals(window, "WM_STATE")[:1] == [1]


def case_second_launch(run):
    first = run.launch()
    window = run.window()
    run.results.report("size", timeout=40)
    run.x(["xdotool", "windowminimize", "--sync", window])
    wait_until("the window to be minimised", lambda: not window_shown(run, window), 10)
    log("ok: the window is minimised (WM_STATE %s)" % run.cardinals(window, "WM_STATE")[:1])
    second_log = os.path.join(run.temp, "second.log")
    run.launch(log=second_log)
    status = run.wait_exit(20)
    check(status == 0 and first.poll() is None, "a second launch ends at once with status 0; the first runs on")
    run.app = first
    with open(second_log, encoding="utf-8", errors="replace") as source:
        output = source.read()
    check(output == "", "the second launch wrote nothing to its output or standard error (%r)" % output[-400:])
    wait_until("the window to come back", lambda: window_shown(run, window), 10)
    log("ok: the second launch brought the minimised window back (mapped, WM_STATE normal)")
    active = run.x(["xdotool", "getactivewindow"], check=False).stdout.strip()
    check(active == window, "the window is the active one (%s, window %s)" % (active, window))
    check(run.window_titles() == [PRODUCT_NAME], "the second launch opened no window of its own")
    close_from_window_manager(run, window)
    exits_cleanly(run)


# A second launch waits at most 3 s for the running instance's answer; it
# must have answered within this bound.
SECOND_LAUNCH_BOUND_S = 5.0


def windows_of(run, process):
    """The visible X windows of a process (by their _NET_WM_PID)."""
    return run.x(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid)], check=False).stdout.split()


def case_second_launch_stopped(run):
    """With the running instance stopped (SIGSTOP), a second launch answers
    within a few seconds: a line on standard error and a dialog of its own
    that say the application is already running (and not responding), no
    engine process, and status 101 once the dialog is dismissed; without a
    session bus a launch on the same data store is refused the same way.
    Once the first instance runs again, a launch brings it forward and ends
    with status 0, as always."""
    first = run.launch()
    window = run.window()
    run.results.report("size", timeout=40)
    os.kill(first.pid, signal.SIGSTOP)
    try:
        rows = (("stopped", None, "is already running, but it is not responding."),
                ("no session bus", {"DBUS_SESSION_BUS_ADDRESS": "unix:path=/nonexistent/bus"}, "is already running."))
        for label, environment, message in rows:
            second_log = os.path.join(run.temp, "second-%s.log" % label.replace(" ", "-"))
            started = time.monotonic()
            second = run.launch(log=second_log, extra_environment=environment)

            def line():
                with open(second_log, encoding="utf-8", errors="replace") as source:
                    text = source.read()
                return text if text.endswith("\n") else None
            output = wait_until("the second launch's line (%s)" % label, line, 10, interval=0.02)
            took = time.monotonic() - started
            log("%s: the second launch answered after %.2f s" % (label, took))
            check(took < SECOND_LAUNCH_BOUND_S, "%s: the second launch answered within %.0f s (%.2f s)"
                  % (label, SECOND_LAUNCH_BOUND_S, took))
            check(output == "%s %s\n" % (PRODUCT_NAME, message), "%s: it says so on standard error (%r)" % (label, output))
            dialog = wait_until("the second launch's dialog (%s)" % label, lambda: windows_of(run, second), 10)[-1]
            title = run.x(["xdotool", "getwindowname", dialog]).stdout.strip()
            check(title == PRODUCT_NAME, "%s: and in a dialog of its own (%r)" % (label, title))
            check(web_process_environment(second) is None, "%s: it started no engine process" % label)
            run.key(dialog, "Return")
            status = second.wait(timeout=10)
            check(status == 101, "%s: it ends with status 101 once the dialog is dismissed (%s)" % (label, status))
            check(first.poll() is None, "%s: the first instance is still there" % label)
    finally:
        os.kill(first.pid, signal.SIGCONT)
    second_log = os.path.join(run.temp, "second-again.log")
    second = run.launch(log=second_log)
    status = second.wait(timeout=20)
    with open(second_log, encoding="utf-8", errors="replace") as source:
        output = source.read()
    check(status == 0 and output == "", "once the first runs again, a launch ends with status 0 and no output (%s, %r)"
          % (status, output[-400:]))
    run.app = first
    close_from_window_manager(run, window)
    exits_cleanly(run)


def web_process_environment(app):
    """The environment the engine's web process (a descendant of the
    application, inside the sandbox) was started with."""
    for pid, name in harness.processes_below(app.pid).items():
        if name == "WebKitWebProces":
            try:
                with open("/proc/%d/environ" % pid, "rb") as source:
                    return source.read().split(b"\0")
            except OSError:
                pass
    return None


def loaded_glx_driver(process):
    """Whether the process loaded Mesa's GLX driver, which GDK's probe of the
    display's GL visuals loads (the engine's own GL goes through EGL)."""
    with open("/proc/%d/maps" % process.pid, encoding="utf-8", errors="replace") as source:
        return "libGLX_mesa" in source.read()


def case_rendering(run):
    # The override, both ways: the non-GL path (the engine's DMA-BUF renderer
    # off, hardware acceleration never, GDK's GL off for the toolkit's start)
    # and the engine's defaults; the page loads and lays out either way. The
    # X server is fresh, so the first launch is its first GTK client, whose
    # toolkit start would probe the display's GL visuals (later clients find
    # the result the first one left on the root window).
    for choice, switched_off in (("software", True), ("hardware", False)):
        run.results.clear()
        app = run.launch(extra_environment={"LEXORA_GL": choice, "WEBKIT_DISABLE_DMABUF_RENDERER": None,
                                            "GDK_GL": None})
        window = run.window()
        size = run.results.report("size", timeout=40)
        check(size["width"] > 0, "LEXORA_GL=%s: the page loads and lays out (%s)" % (choice, size))
        environment = wait_until("the web process", lambda: web_process_environment(app), 20)
        dmabuf_off = b"WEBKIT_DISABLE_DMABUF_RENDERER=1" in environment
        check(dmabuf_off == switched_off,
              "LEXORA_GL=%s: the web process runs with the DMA-BUF renderer %s" %
              (choice, "off" if switched_off else "on (the engine's default)"))
        check(not any(entry.startswith(b"GDK_GL=") for entry in environment),
              "LEXORA_GL=%s: the web process, which needs GL, gets no GDK_GL" % choice)
        if switched_off:
            check(not loaded_glx_driver(app), "LEXORA_GL=%s: the toolkit's start probed no GL of the display" % choice)
        close_from_window_manager(run, window)
        exits_cleanly(run)


def client_area(run, window):
    """The window's own area (without the window manager's frame) in root
    coordinates, as xwininfo reports it: X, Y, WIDTH, HEIGHT."""
    out = run.x(["xwininfo", "-id", window]).stdout
    fields = {"X": "Absolute upper-left X:", "Y": "Absolute upper-left Y:", "WIDTH": "Width:", "HEIGHT": "Height:"}
    return {key: int(next(line.split(":", 1)[1] for line in out.splitlines() if line.strip().startswith(label)))
            for key, label in fields.items()}


def case_small_screen(run):
    """A 1366x768 laptop screen with a 32-pixel top panel: the window, frame
    and menu bar included, lies inside the work area; the content is as large
    as the work area leaves it, below the record's minimum height."""
    area = run.panel(32)
    check(area == [0, 32, 1366, 736], "the panel leaves a work area of 1366x736 at (0, 32) (%s)" % area)
    run.launch()
    window = run.window()
    size = run.results.report("size", timeout=40)
    time.sleep(1)
    values = client_area(run, window)
    left, right, top, bottom = run.cardinals(window, "_NET_FRAME_EXTENTS")
    outer = (values["X"] - left, values["Y"] - top, values["WIDTH"] + left + right, values["HEIGHT"] + top + bottom)
    log("window %dx%d at (%d, %d), frame %s, content %s" % (values["WIDTH"], values["HEIGHT"], values["X"], values["Y"],
                                                          (left, right, top, bottom), size))
    check(outer[0] >= 0 and outer[1] >= 32 and outer[0] + outer[2] <= 1366 and outer[1] + outer[3] <= 768,
          "the whole window with its frame, %dx%d at (%d, %d), is inside the work area" % (outer[2], outer[3], outer[0], outer[1]))
    check(outer[2] >= 1366 - 2 and outer[3] >= 736 - 2,
          "the window fills the work area (%dx%d of 1366x736)" % (outer[2], outer[3]))
    check(size["width"] >= 1180 and size["height"] < 780,
          "the content keeps the minimum width and gives way in height (%s)" % size)
    menu = values["HEIGHT"] - size["height"]
    run.x(["xdotool", "windowsize", window, "800", "500"])
    time.sleep(1.5)
    resized = client_area(run, window)
    check(resized["WIDTH"] >= 1180 and resized["HEIGHT"] - menu >= size["height"],
          "a resize below the lowered minimum is refused (window %dx%d)" % (resized["WIDTH"], resized["HEIGHT"]))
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


class ClosingListener:
    """Takes the site's port and closes every connection at once (or, with
    hold, keeps it open without a word until close), counting them: each one
    is a load the application started."""

    def __init__(self, port, hold=False):
        self.times = []
        self.hold = hold
        self.held = []
        self.socket = socket.socket(socket.AF_INET6, socket.SOCK_STREAM)
        self.socket.setsockopt(socket.IPPROTO_IPV6, socket.IPV6_V6ONLY, 0)
        self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.socket.bind(("::", port))
        self.socket.listen(16)
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        while True:
            try:
                connection, _ = self.socket.accept()
            except OSError:
                return
            self.times.append(time.monotonic())
            if self.hold:
                self.held.append(connection)
            else:
                connection.close()

    def close(self):
        for connection in self.held:
            connection.close()
        try:
            self.socket.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.socket.close()
        self.thread.join(5)


def wait_for_text(run, window, words, what, timeout=20):
    """The page's text, once it holds every one of words."""
    def shown():
        text = run.page_text(window)
        return text if all(word in text for word in words) else None
    try:
        return wait_until(what, shown, timeout, interval=1)
    except Failure:
        raise Failure("%s; the page shows: %r" % (what, run.page_text(window)))


def probe_lines(path):
    if not os.path.exists(path):
        return []
    # Only whole lines: the probe may be writing the last one.
    with open(path, encoding="utf-8") as source:
        return [json.loads(line) for line in source if line.endswith("\n") and line.strip()]


def case_offline(run):
    """The site cannot be reached: first its port takes the connection and
    never answers, then its certificate is one the test CA did not sign,
    then its port closes every connection, then it is served again. The
    application starts a stuck load again on Ctrl+R, shows its offline page,
    tries again by itself and on F5, and the LMS page comes back without a
    key press."""
    run.stop_site()
    silent = ClosingListener(run.port, hold=True)
    probe_out = os.path.join(run.temp, "probe.jsonl")
    run.launch(extra_environment={"LD_PRELOAD": run.tool("e2e_page_probe.so"), "LEXORA_E2E_PROBE_OUT": probe_out})
    window = run.window()
    try:
        wait_until("the first load", lambda: len(silent.times) >= 1, 20)
        time.sleep(0.5)
        run.key(window, "ctrl+r")
        wait_until("the stuck load started again by Ctrl+R", lambda: len(silent.times) >= 2, 5, interval=0.05)
        log("ok: Ctrl+R starts a load that is stuck again")
    finally:
        silent.close()
    run.start_site(untrusted=True)
    text = wait_for_text(run, window, ["The connection is not secure", "Try again"],
                         "the offline page for a certificate no trusted CA signed")
    log("offline page (TLS): %r" % text)
    check(PRODUCT_NAME in text and "https://localhost:8443/" in text and "not signed by a trusted authority" in text,
          "it names the product, the address and the engine's reason")
    check(not any(word in text.lower() for word in ("continue", "proceed", "accept the risk", "anyway")),
          "it offers no way to continue past the certificate")
    check(not run.results.requested("/cases/recovery.html"), "no page of the site was loaded")
    seen = wait_until("the probe's look into the offline page", lambda: probe_lines(probe_out), 10)[0]
    check(seen["url"] == "veska://app/offline" and seen["text"] > 0,
          "the engine shows the offline page at the application's own address (%s)" % seen)
    check(seen["isVeska"] == "undefined" and seen["internals"] == "undefined" and seen["ipc"] == "undefined"
          and seen["print"] == "native",
          "the offline page has no bridge: no isVeska, no __VESKA_INTERNALS__ (so no invoke key), no ipc (%s)" % seen)

    run.stop_site()
    listener = ClosingListener(run.port)
    try:
        wait_until("two tries by the application itself", lambda: len(listener.times) >= 2, 20)
        log("ok: the application tried again by itself %d times without a key" % len(listener.times))
        text = wait_for_text(run, window, ["The connection was interrupted", "Try again", "Next try in"],
                             "the offline page for a closed connection")
        log("offline page (connection closed): %r" % text)
        # F5 right after a failed try: the next try by itself is seconds away.
        wait_until("a quiet moment after a try", lambda: time.monotonic() - listener.times[-1] > 0.5, 10)
        before = len(listener.times)
        # Timed from the moment the key reaches the X server: focusing the
        # window and starting xdotool are no part of the application's answer,
        # and on a loaded machine they can take most of the bound.
        run.focus(window)
        run.x(["xdotool", "key", "--clearmodifiers", "F5"])
        pressed = time.monotonic()
        wait_until("the load that F5 started", lambda: len(listener.times) > before, 3, interval=0.05)
        check(listener.times[before] - pressed < 1.5, "F5 on the offline page tried again at once (%.2f s)"
              % (listener.times[before] - pressed))
        run.key(window, "ctrl+r")
        wait_until("the load that Ctrl+R started", lambda: len(listener.times) > before + 1, 3, interval=0.05)
        log("ok: Ctrl+R on the offline page tried again")
        # "Try again" has the focus: Return presses it.
        wait_for_text(run, window, ["The connection was interrupted"], "the offline page after Ctrl+R")
        count = len(listener.times)
        run.focus(window)
        run.x(["xdotool", "key", "--clearmodifiers", "Return"])
        pressed = time.monotonic()
        wait_until("the load that Try again started", lambda: len(listener.times) > count, 3, interval=0.05)
        check(listener.times[count] - pressed < 1.5, "Try again tried the address again at once (%.2f s)"
              % (listener.times[count] - pressed))
    finally:
        listener.close()

    run.start_site()
    # The network comes back: this run's namespace gets a default route,
    # which the system's network monitor reports. The next timed try is
    # more than 15 s away by now (six failed tries).
    started = time.monotonic()
    subprocess.run(["ip", "route", "add", "default", "dev", "lo"], check=True)
    ready = run.results.report("recovery-ready", timeout=70)
    elapsed = time.monotonic() - started
    log("the LMS page came back %.1f s after the site and the network did, without a key press" % elapsed)
    check(elapsed < 10, "the network's return started a try at once, before the next timed one")
    check(ready["isVeska"] and ready["outcome"] == {"state": "rejected", "value": "Command greet not found",
                                                     "type": "string"},
          "the bridge answers on the page that came back (%s)" % ready)
    stayed = run.results.report("recovery-stayed", timeout=20)
    check(stayed["url"].endswith("/cases/recovery.html") and stayed["heading"] == "The course page is back",
          "a mailto: link and a stopped navigation leave the page in place (%s)" % stayed)
    text = run.page_text(window)
    check("The course page is back" in text and "Try again" not in text, "no offline page showed for them")
    run.key(window, "ctrl+p")
    run.results.report("kept-key")
    time.sleep(1.5)
    check(run.window_titles() == [PRODUCT_NAME],
          "a page that answers and keeps Ctrl+P for itself keeps it: no print dialog opens (%s)" % run.window_titles())
    run.results.clear()
    run.key(window, "ctrl+r")
    run.results.report("recovery-ready", timeout=20)
    log("ok: Ctrl+R reloads the LMS page")
    run.results.clear()
    run.key(window, "shift+ctrl+r")
    run.results.report("recovery-ready", timeout=20)
    log("ok: Shift+Ctrl+R reloads the LMS page, ignoring the cache")
    close_from_window_manager(run, window)
SYSTEM_PYTHON = "/usr/bin/python3"


def accessible(run, *arguments):
    """The lines accessible.py prints for the application, which a screen
    reader names by the product name, with these further arguments."""
    result = run.x([SYSTEM_PYTHON, os.path.join(os.path.dirname(os.path.abspath(__file__)), "accessible.py"),
                    PRODUCT_NAME] + list(arguments), check=False)
    return [json.loads(line) for line in result.stdout.splitlines() if line.strip()], result.stderr


def accessible_nodes(run):
    """What the application's accessibility tree shows outside the page."""
    return accessible(run)[0]


def showing(nodes, role):
    return [node["name"] for node in nodes if node["role"] == role and node["showing"]]


def latest(run, name, since):
    found = reported(run, name)
    return found[-1] if len(found) > since else None


def next_report(run, name, what, timeout=10):
    """The first report of that name after those already seen."""
    seen = len(reported(run, name))
    return lambda: wait_until(what, lambda: latest(run, name, seen), timeout)


def settled_report(run, name, holds, what, timeout=10):
    """A waiter for the first report of that name, after those already seen,
    that holds: on a busy machine a change (full screen, a search as it is
    typed) may be reported in steps, and the state it settles in is the one
    checked. The waiter fails with the last report seen when none holds."""
    seen = len(reported(run, name))

    def wait():
        try:
            return wait_until(what, lambda: next((report for report in reported(run, name)[seen:] if holds(report)),
                                                 None), timeout)
        except Failure:
            raise Failure("timed out waiting for %s (the last report: %s)" % (what, (reported(run, name)[seen:] or [None])[-1]))
    return wait


def case_basics(run):
    # The application's own parts (find bar, context menu) are read through
    # its accessibility tree; a test handler takes mail links.
    run.accessibility = True
    handled_links = harness.fake_desktop_handler(run, "mail", ["mailto"])

    run.launch()
    window = run.window()
    ready = run.results.report("ready", timeout=40)
    marker, normal = ready["marker"], ready["viewport"]
    offset = viewport_offset(run, window)
    nodes = accessible_nodes(run)
    bar = [node["name"] for node in nodes if node["role"] == "menu" and node["showing"]]
    check(bar == [PRODUCT_NAME, "File", "Edit", "View", "Window"], "the menu bar has no empty Help menu (%s)" % bar)
    items = [node["name"] for node in nodes if node["role"] == "menu item"]
    check(all(name in items for name in ("Print\u2026", "Find\u2026", "Find Next", "Find Previous", "Actual Size",
                                         "Zoom In", "Zoom Out", "Toggle Full Screen", "Maximize", "Back", "Forward"))
          and "Zoom" not in items, "the menus hold Print, Find, zoom, Maximize, Back and Forward")

    # Zoom: the page lays out in a smaller or larger viewport.
    def zoom(keys, factor):
        after = next_report(run, "viewport", "the page to see zoom %s" % factor)
        if keys == "wheel":
            run.focus(window)
            run.x(["xdotool", "mousemove", "--window", window, str(offset[0] + 200), str(offset[1] + 200)])
            run.x(["xdotool", "keydown", "ctrl", "click", "4", "keyup", "ctrl"])
        else:
            run.key(window, keys)
        seen = after()
        expected = round(normal["width"] / factor)
        check(abs(seen["width"] - expected) <= 2,
              "%s: the page's viewport is %s wide at zoom %s (expected %s; ratio %s, outline %s)"
              % (keys, seen["width"], factor, expected, seen["ratio"], seen["outline"]))

    for keys, factor in (("ctrl+plus", 1.1), ("ctrl+equal", 1.25), ("ctrl+KP_Add", 1.5), ("ctrl+minus", 1.25),
                         ("ctrl+0", 1.0), ("wheel", 1.1), ("ctrl+KP_Subtract", 1.0)):
        zoom(keys, factor)

    # Find in page: Ctrl+F opens the find bar with the count; Enter and
    # Shift+Enter step through the matches; Esc closes it.
    shrunk = next_report(run, "viewport", "the find bar to take its place")
    # The search runs as the word is typed: on a busy machine the page may
    # report a match of a part of the word first. The selection once the
    # whole word is matched is the one checked.
    selected = settled_report(run, "selection", lambda report: report["text"].lower() == "photosynthesis",
                              "the first match of the whole word")
    run.key(window, "ctrl+f")
    # Typed once the find bar is in place (and its entry has the focus): keys
    # typed before that would go to the page.
    check(shrunk()["height"] < normal["height"], "the find bar opens above the page")
    run.x(["xdotool", "type", "--delay", "40", "photosynthesis"])
    check(selected()["text"] == "Photosynthesis", "the first match is selected in the page")
    counts = wait_until("the match count", lambda: [name for name in showing(accessible_nodes(run), "label")
                                                    if "match" in name], 10)
    check(counts == ["3 matches"], "the find bar shows the count (%s)" % counts)
    buttons = showing(accessible_nodes(run), "push button")
    check(all(name in buttons for name in ("Previous match", "Next match", "Close find bar")),
          "the find bar's buttons have names a screen reader reads (%s)" % buttons)
    # Each step keeps the count and says where it stands.
    for keys, text, place in (("Return", "photosynthesis", "2 of 3"), ("Return", "PHOTOSYNTHESIS", "3 of 3"),
                              ("shift+Return", "photosynthesis", "2 of 3"), ("ctrl+g", "PHOTOSYNTHESIS", "3 of 3"),
                              ("ctrl+shift+g", "photosynthesis", "2 of 3")):
        step = next_report(run, "selection", "the match after " + keys)
        run.x(["xdotool", "key", keys])
        check(step()["text"] == text, "%s selects the match %r" % (keys, text))
        counts = wait_until("the count after " + keys, lambda: (lambda found: found if found == [place] else None)(
            [name for name in showing(accessible_nodes(run), "label") if " of " in name or "match" in name]), 10)
        check(counts == [place], "after %s the find bar says %r" % (keys, counts))
    restored = next_report(run, "viewport", "the find bar to close")
    run.x(["xdotool", "key", "Escape"])
    check(restored()["height"] == normal["height"], "Esc closes the find bar")

    # Spell checking: misspelt words in a text area are marked, correct ones are not.
    click_in_page(run, window, offset, {"x": ready["misspelt"]["cx"], "y": ready["misspelt"]["cy"]})
    run.x(["xdotool", "type", "--delay", "30", "Teh studnet wrote an esay "])
    click_in_page(run, window, offset, {"x": ready["correct"]["cx"], "y": ready["correct"]["cy"]})
    run.x(["xdotool", "type", "--delay", "30", "The student wrote an essay "])
    marked = wait_until("the spelling marks", lambda: red_pixels(run, window, offset, ready["misspelt"]) or None, 10)
    clean = red_pixels(run, window, offset, ready["correct"])
    check(marked > 10 and clean == 0, "misspelt words are marked (%d red pixels), correct ones not (%d)"
          % (marked, clean))

    # The context menu of a link: nothing for new windows or downloads.
    click_in_page(run, window, offset, {"x": ready["course"]["cx"], "y": ready["course"]["cy"]}, button=3)
    entries = wait_until("the context menu", lambda: showing(accessible_nodes(run), "menu item"), 10)
    log("context menu of a link: %s" % entries)
    check("Open Link" in entries and not any("New Window" in entry or "Download" in entry for entry in entries),
          "the link's context menu has Open Link and no New Window or Download entry")
    run.x(["xdotool", "key", "Escape"])
    wait_until("the context menu to close", lambda: not showing(accessible_nodes(run), "menu item"), 10)
    # A link to a scheme nothing here opens: no Open Link that would do nothing.
    click_in_page(run, window, offset, {"x": ready["meeting"]["cx"], "y": ready["meeting"]["cy"]}, button=3)
    entries = wait_until("the context menu", lambda: showing(accessible_nodes(run), "menu item"), 10)
    check("Open Link" not in entries and entries, "a meeting link's context menu has no dead Open Link (%s)" % entries)
    run.x(["xdotool", "key", "Escape"])
    wait_until("the context menu to close", lambda: not showing(accessible_nodes(run), "menu item"), 10)
    click_in_page(run, window, offset, {"x": 700, "y": 500}, button=3)
    entries = wait_until("the page's context menu", lambda: showing(accessible_nodes(run), "menu item"), 10)
    check("Reload" in entries and "Inspect Element" not in entries, "the page's context menu keeps Reload (%s)" % entries)
    run.x(["xdotool", "key", "Escape"])
    wait_until("the context menu to close", lambda: not showing(accessible_nodes(run), "menu item"), 10)

    # A mail link: the desktop's handler gets it and the page stays.
    expected = []
    for link, url in (("mail", "mailto:teacher@example.org?subject=Lab%20report"),
                      ("office", "mailto:office@example.org")):
        click_in_page(run, window, offset, {"x": ready[link]["cx"], "y": ready[link]["cy"]})
        expected.append(url)
        wait_until("the mail handler", lambda: len(handled_links()) >= len(expected), 15)
        check(handled_links() == expected, "the desktop's mail handler got the %s link" % link)
    # Open Link from a mail link's context menu is the user's choice too.
    click_in_page(run, window, offset, {"x": ready["mail"]["cx"], "y": ready["mail"]["cy"]}, button=3)
    entries = wait_until("the mail link's context menu", lambda: showing(accessible_nodes(run), "menu item"), 10)
    log("context menu of a mail link: %s" % entries)
    run.x(["xdotool", "key", "Down", "Return"])
    expected.append("mailto:teacher@example.org?subject=Lab%20report")
    wait_until("the mail handler", lambda: len(handled_links()) >= len(expected), 15)
    check(handled_links() == expected, "Open Link in the mail link's context menu opens it on the desktop")
    state = next_report(run, "state", "the page's state")
    run.key(window, "F2")
    check(state()["marker"] == marker, "the page stays as it was")

    # File > Print, through the menu's mnemonics: the print dialog opens;
    # cancelled, it prints nothing.
    run.key(window, "alt+f")
    wait_until("the File menu", lambda: "Print\u2026" in showing(accessible_nodes(run), "menu item"), 10)
    run.x(["xdotool", "key", "p"])
    wait_until("the print dialog", lambda: "Print" in run.window_titles(), 20)
    log("ok: File > Print opens the print dialog")
    run.x(["xdotool", "key", "Escape"])
    wait_until("the print dialog to close", lambda: run.window_titles() == [PRODUCT_NAME], 10)

    # Full screen: F11 enters it (the menu bar hides, its shortcuts still
    # work); Esc or F11 leaves it.
    # The window may reach and leave full screen in more than one step (the
    # menu bar hides or shows, the window manager resizes): the size it
    # settles in is checked.
    for leave in ("Escape", "F11"):
        whole = settled_report(run, "viewport", lambda report: (report["width"], report["height"]) == (1920, 1080),
                               "the page to fill the screen")
        run.key(window, "F11")
        seen = whole()
        check((seen["width"], seen["height"]) == (1920, 1080), "F11: the page fills the screen (%sx%s)"
              % (seen["width"], seen["height"]))
        back = settled_report(run, "viewport",
                              lambda report: (report["width"], report["height"]) == (normal["width"], normal["height"]),
                              "the window again")
        run.key(window, leave)
        seen = back()
        check((seen["width"], seen["height"]) == (normal["width"], normal["height"]), "%s leaves full screen" % leave)
    state = next_report(run, "state", "the page's state")
    run.key(window, "F2")
    check(state()["marker"] == marker, "the page is the same throughout")
    run.key(window, "ctrl+q")
    exits_cleanly(run)


def case_reserved(run):
    """A page that calls preventDefault on every keydown while it fills the
    screen: Esc and F11 still leave full screen, and Ctrl+W and Ctrl+Q still
    end the application, before the page sees the key; entering full screen
    shows the keys that leave it for a few seconds. Then the context menu's
    Open Link on a link aimed at a new window opens it in this window, where
    a click on it opens nothing."""
    run.accessibility = True
    hint = "Press Esc or F11 to leave full screen"
    for ending in ("ctrl+w", "ctrl+q"):
        run.results.clear()
        run.launch()
        window = run.window()
        ready = run.results.report("ready", timeout=40)
        normal = (ready["width"], ready["height"])
        ear = Announcements(run)

        def enter():
            whole = settled_report(run, "viewport", lambda report: report["full"], "the page to fill the screen")
            pressed = time.time()
            run.key(window, "F11")
            whole()
            return pressed

        entered = enter()
        heard = wait_until("the full-screen hint", lambda: ear.of(hint, entered), 10)
        check(heard[0]["role"] == "notification", "entering full screen shows %r" % hint)
        wait_until("the hint to go", lambda: hint not in [node["name"] for node in accessible_nodes(run)
                                                          if node["showing"]], 10)
        log("ok: and it goes after %.1f s" % (time.time() - heard[0]["time"]))
        run.key(window, "F11")
        settled_report(run, "viewport", lambda report: (report["width"], report["height"]) == normal,
                       "the window again")()
        for leave in ("Escape", "F11"):
            enter()
            back = settled_report(run, "viewport", lambda report: (report["width"], report["height"]) == normal,
                                  "the window again after " + leave)
            pressed = time.monotonic()
            run.key(window, leave)
            back()
            log("%s left full screen in %.2f s" % (leave, time.monotonic() - pressed))
            check(not [r for r in reported(run, "key-seen") if r["key"] == leave],
                  "%s leaves full screen before the page sees it" % leave)
        # The page does take the keys that are not reserved.
        enter()
        seen = len(reported(run, "viewport"))
        run.key(window, "ctrl+f")
        wait_until("the page to see Ctrl+F", lambda: [r for r in reported(run, "key-seen") if r["key"] == "f"], 10)
        time.sleep(1.5)
        check(all(r["full"] for r in reported(run, "viewport")[seen:]),
              "the page kept Ctrl+F, which it may (no find bar took its place)")
        run.key(window, ending)
        pressed = time.monotonic()
        status = run.wait_exit(10)
        took = time.monotonic() - pressed
        check(status == 0, "%s in full screen on a page that takes every key ends the application (%.2f s)"
              % (ending, took))
        check(not [r for r in reported(run, "key-seen") if r["key"] in ("w", "q")],
              "the page never saw %s" % ending)

    # Open Link on a target="_blank" link.
    run.results.clear()
    run.launch()
    window = run.window()
    ready = run.results.report("ready", timeout=40)
    offset = viewport_offset(run, window)
    click_in_page(run, window, offset, {"x": ready["handout"]["cx"], "y": ready["handout"]["cy"]})
    time.sleep(2)
    check(reported(run, "handout-shown") == [], "a click on a new-window link opens nothing")
    # Only the notice says so, over the bottom edge of the page.
    told = wait_until("the notice of the new-window link", lambda: notice_shown(run), 15)
    check(told["texts"] == ["This link opens a new window."], "the click is told why (%s)" % told)
    press_button(run, "Close notice")
    wait_until("the notice to go", lambda: notice_shown(run) is None, 10)
    click_in_page(run, window, offset, {"x": ready["handout"]["cx"], "y": ready["handout"]["cy"]}, button=3)
    entries = wait_until("the link's context menu", lambda: showing(accessible_nodes(run), "menu item"), 10)
    log("context menu of a new-window link: %s" % entries)
    check(entries[:1] == ["Open Link"], "the new-window link's context menu starts with Open Link (%s)" % entries)
    run.x(["xdotool", "key", "Down", "Return"])
    shown = run.results.report("handout-shown", timeout=15)
    check(shown["href"].endswith("/cases/handout.html"), "Open Link opened the link in this window (%s)" % shown["href"])
    check(len(run.window_titles()) == 1, "and no other window")
def press_button(run, name):
    """Presses the showing button of that name through the accessibility tree."""
    lines, errors = accessible(run, "--press", name)
    check(lines and lines[-1]["pressed"] == name, "the button %r is there to press (%s)" % (name, errors[-300:]))


NOT_RESPONDING = "This page is not responding"
NOTICE_TEXTS = ("This application does not download files.", "This link opens a new window.",
                "No application is set up to open mailto: links.", "This page cannot print by itself.",
                NOT_RESPONDING)
NOTICE_BUTTONS = ("Open in browser", "Open here", "Copy address", "Print\u2026", "Reload", "Wait", "Close notice")


def notice_shown(run):
    """The notice's sentence and its buttons, as a screen reader finds them;
    None without one. The sentence is the notice's own name (a notification)
    and its label's."""
    nodes = accessible_nodes(run)
    texts = [node["name"] for node in nodes if node["showing"] and node["role"] == "label"
             and node["name"] in NOTICE_TEXTS]
    if not texts:
        return None
    buttons = sorted((node for node in nodes if node["showing"] and node["role"] == "push button"
                      and node["name"] in NOTICE_BUTTONS), key=lambda node: (node["extents"] or [0])[0])
    # In the order shown, left to right.
    return {"texts": texts, "buttons": [node["name"] for node in buttons]}


class Announcements:
    """What a screen reader hears while it listens: each alert or
    notification of the application that comes into view, with its time."""

    def __init__(self, run, seconds=120):
        self.heard = []
        self.process = run.processes.start(
            "announcements", [SYSTEM_PYTHON, os.path.join(os.path.dirname(os.path.abspath(__file__)), "accessible.py"),
                              PRODUCT_NAME, "--announcements", str(seconds)],
            env=run.environment(), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        first = self.process.stdout.readline()
        check(json.loads(first or "{}").get("listening"), "a screen reader listens for the application's alerts")
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        for line in self.process.stdout:
            if line.strip():
                self.heard.append(json.loads(line))

    def of(self, name, since=0.0):
        """The announcements of that text heard at `since` (time.time()) or later."""
        return [heard for heard in self.heard if heard["name"] == name and heard["time"] >= since]


def extents_of(nodes, role, name):
    """Where the showing node of that role and name lies on the screen: x, y, width, height."""
    found = [node["extents"] for node in nodes if node["role"] == role and node["name"] == name and node["showing"]]
    return found[0] if found else None


def overlap(a, b):
    """The area two rectangles (x, y, width, height) share."""
    width = min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0])
    height = min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1])
    return max(0, width) * max(0, height)


def window_pixels(run, window, box):
    """The RGB bytes of a rectangle of the window (x, y, width, height in the window)."""
    x, y, width, height = box
    return subprocess.run(["import", "-window", window, "-crop", "%dx%d+%d+%d" % (width, height, x, y), "+repage",
                           "-depth", "8", "rgb:-"], env=run.environment(), check=True, stdout=subprocess.PIPE).stdout


def fake_browser(run):
    """A web browser of the test's own, the desktop's default for http and
    https in the test's XDG directories: it writes down each address it gets."""
    return harness.fake_desktop_handler(run, "browser", ["http", "https"])


def case_notices(run):
    """What the user is told of a refused click: a download, a link aimed at
    a new window, a mail link with no mail application; a script alone is
    told nothing. The page sees every refusal as before."""
    run.accessibility = True
    browser = fake_browser(run)
    run.launch()
    window = run.window()
    ready = run.results.report("ready", timeout=40)
    marker = ready["marker"]
    check(ready["opened"] == "null", "window.open still returns null (%s)" % ready["opened"])
    offset = viewport_offset(run, window)
    # The script's window.open and download: refused as ever, and no notice.
    time.sleep(1.5)
    check(notice_shown(run) is None, "a script's window.open and download show no notice (%s)" % notice_shown(run))
    check(not run.results.requested("/cases/frame.html"), "the script's window loaded nothing")

    def click(name, times=1):
        for _ in range(times):
            click_in_page(run, window, offset, ready[name])
            time.sleep(0.3)

    def wait_for_notice(text, what):
        return wait_until(what, lambda: (lambda shown: shown if shown and shown["texts"] == [text] else None)(
            notice_shown(run)), 15)

    def gone(what):
        wait_until(what, lambda: notice_shown(run) is None, 10)

    # A download: told, with Open in browser; the page keeps the focus.
    click("download", times=3)
    shown = wait_for_notice("This application does not download files.", "the download notice")
    check(shown["buttons"] == ["Open in browser", "Close notice"],
          "three clicks on a download link show one notice with Open in browser and its close button (%s)" % shown)
    state = next_report(run, "state", "the page's answer to a key")
    run.key(window, "F2")
    seen = state()
    check(seen["marker"] == marker and seen["focused"], "the page kept the focus and its document (%s)" % seen)
    press_button(run, "Open in browser")
    wait_until("the browser", lambda: browser(), 15)
    check(browser() == ["https://localhost:8443/files/syllabus.zip"],
          "Open in browser hands the file's address to the desktop's browser (%s)" % browser())
    gone("the notice to go after its button")
    check(files_named(run.temp, "syllabus") == [], "no file was written")

    # A link aimed at a new window: Open in browser, then Open here.
    click("blank")
    shown = wait_for_notice("This link opens a new window.", "the new-window notice")
    check(shown["buttons"] == ["Open here", "Open in browser", "Close notice"],
          "the new-window notice offers Open here and Open in browser, in that order (%s)" % shown)
    press_button(run, "Open in browser")
    wait_until("the browser", lambda: len(browser()) == 2, 15)
    check(browser()[1] == "https://localhost:8443/cases/frame.html?as=blank",
          "Open in browser hands the link to the desktop's browser (%s)" % browser())
    check(not run.results.requested("/cases/frame.html"), "nothing loaded in the window")
    click("blank")
    wait_for_notice("This link opens a new window.", "the new-window notice again")
    press_button(run, "Open here")
    run.results.report("frame-blank", timeout=20)
    log("ok: Open here loads the link in this window")
    gone("the notice to go after Open here")
    check(len([t for t in run.window_titles() if t]) == 1, "no second window was opened (%s)" % run.window_titles())
    # Alt+Left goes back to the page the link was on.
    def history_items():
        return {node["name"]: node["enabled"] for node in accessible_nodes(run)
                if node["role"] == "menu item" and node["name"] in ("Back", "Forward")}
    items = wait_until("Back to be enabled", lambda: (lambda found: found if found.get("Back") else None)(
        history_items()), 10)
    check(items == {"Back": True, "Forward": False}, "View has Back enabled and Forward not (%s)" % items)
    run.results.clear()
    run.key(window, "alt+Left")
    back = run.results.report("ready", timeout=20)
    log("ok: Alt+Left goes back (%s)" % back["page"])

    # A PDF document is shown in the window; Alt+Left comes back from it.
    run.results.clear()
    click("handout")
    wait_until("the handout", lambda: run.results.requested("/files/handout.pdf"), 15)
    time.sleep(2)
    check(notice_shown(run) is None, "a document the engine shows is no refusal")
    run.key(window, "alt+Left")
    run.results.report("ready", timeout=20)
    log("ok: Alt+Left comes back from the PDF document")
    items = wait_until("Forward to be enabled", lambda: (lambda found: found if found.get("Forward") else None)(
        history_items()), 10)
    check(items == {"Back": False, "Forward": True}, "back at the first page, Forward is enabled and Back not (%s)" % items)
    run.key(window, "alt+Right")
    items = wait_until("Forward to be disabled", lambda: (lambda found: found if found.get("Forward") is False
                                                          else None)(history_items()), 10)
    log("ok: Alt+Right goes forward to the document again (%s)" % items)
    run.results.clear()
    run.key(window, "alt+Left")
    ready = run.results.report("ready", timeout=20)

    # A mail link with no mail application set up: the address, and Copy address.
    click("mail")
    shown = wait_for_notice("No application is set up to open mailto: links.", "the mail notice")
    check(shown["buttons"] == ["Copy address", "Close notice"], "the mail notice offers Copy address (%s)" % shown)
    labels = [node["name"] for node in accessible_nodes(run) if node["showing"] and node["role"] == "label"]
    check("office@example.org" in labels, "the mail notice shows the address (%s)" % labels)
    press_button(run, "Copy address")
    gone("the notice to go after Copy address")
    wait_until("the copied address", lambda: run.clipboard_text() == "office@example.org", 10)
    log("ok: Copy address put 'office@example.org' on the clipboard")

    # The page's own Print button: told, and Print… runs the application's Print.
    click("print")
    shown = wait_for_notice("This page cannot print by itself.", "the print notice")
    check(shown["buttons"] == ["Print\u2026", "Close notice"], "the print notice offers Print\u2026 (%s)" % shown)
    press_button(run, "Print\u2026")
    wait_until("the print dialog", lambda: "Print" in run.window_titles(), 20)
    log("ok: the notice's Print\u2026 opens the print dialog")
    run.x(["xdotool", "key", "Escape"])
    wait_until("the print dialog to close", lambda: "Print" not in run.window_titles(), 10)

    # Copy Page Address (Edit menu) puts the page's address on the clipboard.
    run.key(window, "alt+e")
    wait_until("the Edit menu", lambda: "Copy Page Address" in showing(accessible_nodes(run), "menu item"), 10)
    run.x(["xdotool", "key", "d"])
    page = wait_until("the page's address", lambda: (lambda text: text if text.startswith("https://") else None)(
        run.clipboard_text()), 10)
    check(page == "https://localhost:8443/cases/notices.html", "Copy Page Address copies the page's address (%r)" % page)

    # A link's context menu offers Open Link in Browser, which hands the link to the browser.
    before = len(browser())
    click_in_page(run, window, offset, ready["course"], button=3)
    entries = wait_until("the link's context menu", lambda: showing(accessible_nodes(run), "menu item"), 10)
    check(entries[:2] == ["Open Link", "Open Link in Browser"],
          "the link's context menu has Open Link in Browser after Open Link (%s)" % entries)
    run.x(["xdotool", "key", "Down", "Down", "Return"])
    wait_until("the browser", lambda: len(browser()) > before, 15)
    check(browser()[before:] == ["https://localhost:8443/cases/handout.html"],
          "Open Link in Browser hands the link to the browser (%s)" % browser())
    check(not run.results.requested("/cases/handout.html"), "and nothing loads in the window")
    run.key(window, "ctrl+q")
    exits_cleanly(run)


def case_home(run):
    """A page that pushes 50 history entries at the user's click and another on
    each step back: Alt+Left never leaves it; Home (Alt+Home) gets out to the
    start page."""
    run.launch()
    window = run.window()
    start = run.results.report("home-ready", timeout=40)
    offset = viewport_offset(run, window)
    run.results.clear()
    click_in_page(run, window, offset, start["trap"])
    run.results.report("trap-ready", timeout=20)
    click_in_page(run, window, offset, start["trap"])
    run.results.report("trap-armed", timeout=20)
    for _ in range(10):
        run.key(window, "alt+Left")
        time.sleep(0.2)
    wait_until("the trap to push again", lambda: len([r for r in run.results.reports()
                                                       if r.get("name") == "trap-popped"]) >= 5, 10)
    check(not [r for r in run.results.reports() if r.get("name") == "home-ready"],
          "ten presses of Alt+Left leave the user on the trapping page")
    run.key(window, "alt+Home")
    home = run.results.report("home-ready", timeout=20)
    check(home["page"] == "https://localhost:8443/cases/home.html", "Alt+Home goes to the start page (%s)" % home["page"])
    run.key(window, "ctrl+q")
    exits_cleanly(run)


def focused_buttons(run):
    """The buttons outside the page that have the keyboard focus, with where they lie."""
    return [node for node in accessible_nodes(run) if node["focused"] and node["role"] == "push button"]


def case_notice_control(run):
    """The notice as a control of the window. It lies over the bottom edge of
    the page, so that the site's fixed header (its navigation and "Signed in
    as") stays in view; a screen reader hears of it as it appears; F6 moves
    the focus to its first button, Tab takes its buttons in the order shown,
    and F6 goes back to the page; it does not go by itself while it has the
    focus or the pointer, and goes after its time once the user left it; and
    when it goes with the focus, the page has the focus again."""
    run.accessibility = True
    run.launch()
    window = run.window()
    ready = run.results.report("ready", timeout=40)
    offset = viewport_offset(run, window)
    area = client_area(run, window)
    header = ready["header"]
    in_window = [offset[0] + header["x"], offset[1] + header["y"], header["width"], header["height"]]
    on_screen = [area["X"] + in_window[0], area["Y"] + in_window[1], in_window[2], in_window[3]]
    header_before = window_pixels(run, window, in_window)
    ear = Announcements(run)

    def page_keys():
        state = next_report(run, "state", "the page's answer to F2")
        run.key(window, "F2")
        return state()

    # Without a notice, F6 is the page's.
    run.key(window, "F6")
    seen = page_keys()
    check(seen["keys"].count("F6") == 1 and seen["focused"], "without a notice the page has F6 (%s)" % seen["keys"])

    clicked = time.time()
    click_in_page(run, window, offset, ready["blank"])
    wait_until("the notice", lambda: notice_shown(run), 15)
    time.sleep(0.5)
    bar = extents_of(accessible_nodes(run), "notification", "This link opens a new window.")
    check(bar is not None, "the notice is a notification a screen reader finds by its sentence (%s)" % bar)
    header_with_notice = window_pixels(run, window, in_window)
    changed = sum(1 for i in range(0, len(header_before), 3) if header_before[i:i + 3] != header_with_notice[i:i + 3])
    covered = overlap(bar, on_screen)
    log("the site's fixed header (%d px high) keeps %.1f%% of its area and %.1f%% of its pixels in view; the notice "
        "lies over the page's bottom %d px (%d px of the %d px viewport)"
        % (header["height"], 100.0 * (1 - covered / (on_screen[2] * on_screen[3])),
           100.0 * (1 - changed / (len(header_before) // 3)), bar[3], bar[3], ready["viewport"]["height"]))
    check(covered == 0 and changed == 0, "the notice leaves the site's fixed header in view")
    check(bar[1] + bar[3] == area["Y"] + offset[1] + ready["viewport"]["height"],
          "it lies along the bottom edge of the page (%s)" % bar)
    heard = wait_until("a screen reader to hear of the notice",
                       lambda: ear.of("This link opens a new window.", clicked), 10)
    check(heard[0]["role"] == "notification", "a screen reader hears of it as it appears (%s)" % heard[0])

    # F6 to its first button, Tab through the others in the order shown, F6 back.
    run.key(window, "F6")
    order = []
    for step in range(3):
        names = [node["name"] for node in order]
        focused = wait_until("the next button to have the focus", lambda: [
            node for node in focused_buttons(run) if node["name"] not in names], 10)
        order.append(focused[0])
        if step < 2:
            run.key(window, "Tab")
    names = [node["name"] for node in order]
    lefts = [node["extents"][0] for node in order]
    check(names == ["Open here", "Open in browser", "Close notice"] and lefts == sorted(lefts),
          "F6 reaches the notice's first button and Tab the others in the order shown (%s at x %s)" % (names, lefts))
    run.key(window, "F6")
    wait_until("the focus to leave the notice", lambda: not focused_buttons(run), 10)
    seen = page_keys()
    check(seen["keys"].count("F6") == 1 and seen["focused"],
          "F6 goes back to the page, and the page never saw the F6 presses while the notice showed (%s)" % seen["keys"])

    # While the user is at it, it stays; once the user left, it goes after its time.
    run.key(window, "F6")
    wait_until("the focus on the notice", lambda: focused_buttons(run), 10)
    time.sleep(NOTICE_SHOWN_FOR + 3)
    check(notice_shown(run) is not None and focused_buttons(run),
          "with the focus on its button the notice stays past its %d s" % NOTICE_SHOWN_FOR)
    run.key(window, "F6")
    wait_until("the focus to leave the notice", lambda: not focused_buttons(run), 10)
    run.x(["xdotool", "mousemove", "--window", window, str(bar[0] - area["X"] + 20), str(bar[1] - area["Y"] + 10)])
    time.sleep(NOTICE_SHOWN_FOR + 3)
    check(notice_shown(run) is not None, "with the pointer over it the notice stays past its %d s" % NOTICE_SHOWN_FOR)
    run.x(["xdotool", "mousemove", "--window", window, str(offset[0] + 600), str(offset[1] + 400)])
    left = time.monotonic()
    wait_until("the notice to go by itself", lambda: notice_shown(run) is None, NOTICE_SHOWN_FOR + 10)
    log("ok: it went by itself %.1f s after the pointer left it" % (time.monotonic() - left))

    # It goes with the focus: the page has the focus again.
    click_in_page(run, window, offset, ready["download"])
    wait_until("the download notice", lambda: notice_shown(run), 15)
    run.key(window, "F6")
    wait_until("the focus on its first button", lambda: [node["name"] for node in focused_buttons(run)]
               == ["Open in browser"], 10)
    run.key(window, "Tab")
    wait_until("the focus on its close button", lambda: [node["name"] for node in focused_buttons(run)]
               == ["Close notice"], 10)
    run.key(window, "Return")
    wait_until("the notice to close", lambda: notice_shown(run) is None, 10)
    seen = page_keys()
    check(seen["marker"] == ready["marker"] and seen["focused"] and not focused_buttons(run),
          "closed from the keyboard, the notice gives the focus back to the page")
    run.key(window, "ctrl+q")
    exits_cleanly(run)


# How long a notice shows by itself.
NOTICE_SHOWN_FOR = 15


def case_not_responding(run):
    """A page whose script runs in a loop: about 3 s after the click that
    started it, "This page is not responding" with Reload and Wait, which a
    screen reader hears of. A page that loops for a while gets it too, and
    it goes by itself when the page answers again; for a page in an endless
    loop, F6 reaches Reload, which ends the stuck page and loads it again."""
    run.accessibility = True
    run.launch()
    window = run.window()
    ready = run.results.report("ready", timeout=40)
    offset = viewport_offset(run, window)
    ear = Announcements(run)

    clicked = time.time()
    click_in_page(run, window, offset, ready["briefly"])
    looping = run.results.report("looping")
    heard = wait_until("the not-responding notice", lambda: ear.of(NOT_RESPONDING, clicked), 20)
    log("a page that loops for %d s: told after %.1f s" % (looping["seconds"], heard[0]["time"] - clicked))
    shown = notice_shown(run)
    check(shown and shown["buttons"] == ["Reload", "Wait", "Close notice"],
          "the notice offers Reload and Wait (%s)" % shown)
    run.results.report("answering", timeout=20)
    wait_until("the notice to go once the page answers", lambda: notice_shown(run) is None, 10)
    log("ok: the notice went by itself when the page answered again")

    clicked = time.time()
    click_in_page(run, window, offset, ready["forever"])
    heard = wait_until("the not-responding notice", lambda: ear.of(NOT_RESPONDING, clicked), 20)
    took = heard[0]["time"] - clicked
    check(took < 3 + 4, "an endless loop is told %.1f s after the click (about 3 s stated)" % took)
    run.results.clear()
    run.key(window, "F6")
    wait_until("the focus on Reload", lambda: [node["name"] for node in focused_buttons(run)] == ["Reload"], 10)
    pressed = time.monotonic()
    run.key(window, "Return")
    again = run.results.report("ready", timeout=20)
    log("Reload loaded the page again %.1f s after it was pressed" % (time.monotonic() - pressed))
    check(again["marker"] != ready["marker"], "Reload ended the stuck page and loaded a new one")
    wait_until("the notice to go", lambda: notice_shown(run) is None, 10)
    log("ok: and the notice is gone")
    run.key(window, "ctrl+q")
    exits_cleanly(run)


def page_nodes(run):
    """The whole accessibility tree, the page's content included."""
    return accessible(run, "--page")[0]


def focused_after_tabs(run, window, name, keys="Tab", most=14):
    """Presses Tab until the node of that name has the keyboard focus; the presses it took, or a failure."""
    for presses in range(1, most + 1):
        run.key(window, keys)
        time.sleep(0.2)
        focused = [node["name"] for node in page_nodes(run) if node["focused"]]
        if name in focused:
            return presses
    raise Failure("%s never reached %r (focused last: %s)" % (keys, name, focused))


def case_accessible(run):
    """What a screen reader finds, with names and roles: the application by
    the product name, the window, the menu bar and every item, the page's
    headings, links and buttons, the find bar, the notice, the zoom level,
    the offline page of another site with its Try again button; and the
    keyboard alone reaches the menus (F10, then Return opens About), the
    notice's buttons and Try again."""
    run.accessibility = True
    run.launch()
    window = run.window()
    ready = run.results.report("ready", timeout=40)
    offset = viewport_offset(run, window)
    applications = [line["application"] for line in accessible(run, "--applications")[0]]
    check(PRODUCT_NAME in applications and "com.ovrelia.lexoradesktop" not in applications,
          "the application is named by the product name, not by its id (%s)" % applications)
    nodes = page_nodes(run)
    check(nodes and nodes[0]["role"] == "application" and nodes[0]["name"] == PRODUCT_NAME,
          "the tree starts at the application, named %r" % PRODUCT_NAME)
    frames = [node["name"] for node in nodes if node["role"] == "frame"]
    check(frames == [PRODUCT_NAME], "the window is a frame named %r (%s)" % (PRODUCT_NAME, frames))
    check([node for node in nodes if node["role"] == "menu bar"], "the window has a menu bar")
    menus = [node["name"] for node in nodes if node["role"] == "menu"]
    check(menus == [PRODUCT_NAME, "File", "Edit", "View", "Window"], "the menus have their names (%s)" % menus)
    items = [node for node in nodes if node["role"] == "menu item"]
    unnamed = [node for node in items if not node["name"]]
    check(len(items) >= 25 and not unnamed, "every one of the %d menu items has a name (%s)" % (len(items), unnamed))
    shown = lambda role: [node["name"] for node in nodes if node["role"] == role and node["showing"]]
    check("Notices" in shown("heading"), "the page's heading is there (%s)" % shown("heading"))
    links = shown("link")
    check(all(name in links for name in ("Download the syllabus", "The library in a new window", "Write to the office",
                                         "The handout")), "the page's links have their names (%s)" % links)
    check("Hand in" in shown("push button"), "the page's button is there (%s)" % shown("push button"))

    # F10 opens the menu bar's first menu; Esc closes it again.
    run.key(window, "F10")
    wait_until("the application menu", lambda: "About %s" % PRODUCT_NAME in showing(accessible_nodes(run), "menu item"), 10)
    log("ok: F10 opens the application menu")
    run.x(["xdotool", "key", "Escape", "Escape"])
    wait_until("the menu to close", lambda: not showing(accessible_nodes(run), "menu item"), 10)
    # F10, then Return: the highlighted first item, About, opens at once.
    about = "About " + PRODUCT_NAME
    run.key(window, "F10")
    wait_until("the application menu", lambda: about in showing(accessible_nodes(run), "menu item"), 10)
    run.x(["xdotool", "key", "Return"])
    wait_until("the About dialog after one Return", lambda: about in run.window_titles(), 10)
    log("ok: F10, then Return opens About")
    run.x(["xdotool", "key", "Escape"])
    wait_until("the About dialog to close", lambda: about not in run.window_titles(), 10)

    # The zoom level shows for a moment, and a screen reader hears it.
    ear = Announcements(run)
    for keys, level in (("ctrl+plus", "Zoom: 110%"), ("ctrl+0", "Zoom: 100%")):
        pressed = time.time()
        run.key(window, keys)
        heard = wait_until("the zoom level " + level, lambda: ear.of(level, pressed), 10)
        check(heard[0]["role"] == "notification", "%s shows %r" % (keys, level))
    wait_until("the zoom level to go", lambda: not [node for node in accessible_nodes(run)
                                                    if node["showing"] and node["name"].startswith("Zoom: ")], 10)
    log("ok: and it goes by itself")

    # The find bar's controls.
    run.key(window, "ctrl+f")
    find = wait_until("the find bar", lambda: (lambda found: found if "Close find bar" in found else None)(
        showing(accessible_nodes(run), "push button")), 10)
    check(all(name in find for name in ("Previous match", "Next match", "Close find bar")),
          "the find bar's buttons are named (%s)" % find)
    entries = [node["name"] for node in accessible_nodes(run) if node["role"] == "text" and node["showing"]]
    check("Find in page" in entries, "the find bar's entry is named (%s)" % entries)
    run.x(["xdotool", "key", "Escape"])
    wait_until("the find bar to close", lambda: "Close find bar" not in showing(accessible_nodes(run), "push button"), 10)

    # The notice, and Tab reaches its buttons.
    click_in_page(run, window, offset, ready["download"])
    notice = wait_until("the notice", lambda: notice_shown(run), 15)
    check(notice["texts"] == ["This application does not download files."], "the notice reads as a label (%s)" % notice)
    presses = focused_after_tabs(run, window, "Open in browser")
    log("ok: Tab reaches the notice's Open in browser after %d presses" % presses)
    focused_after_tabs(run, window, "Close notice")
    log("ok: and its close button")
    run.x(["xdotool", "key", "Return"])
    wait_until("the notice to close", lambda: notice_shown(run) is None, 10)

    # Another site that cannot be reached: its offline page names it and
    # offers Try again, Back and the LMS home page; Tab reaches Try again.
    click_in_page(run, window, offset, ready["elsewhere"])

    def offline_page():
        found = page_nodes(run)
        buttons = [node["name"] for node in found if node["role"] == "push button" and node["showing"]]
        return found if "Try again" in buttons else None
    found = wait_until("the offline page", offline_page, 20)
    headings = [node["name"] for node in found if node["role"] == "heading" and node["showing"]]
    links = [node["name"] for node in found if node["role"] == "link" and node["showing"]]
    check(any("127.0.0.2" in heading for heading in headings), "the offline page names the site (%s)" % headings)
    check(not any("connected" in node["name"] or "No internet" in node["name"] for node in found),
          "it does not say the computer is offline")
    check(links == ["Back", "LMS home page"],
          "it offers a Try again button, and Back and the LMS home page as links (%s)" % links)
    presses = focused_after_tabs(run, window, "Try again")
    log("ok: Tab reaches Try again after %d presses" % presses)
    run.results.clear()
    focused_after_tabs(run, window, "Back")
    run.x(["xdotool", "key", "Return"])
    run.results.report("ready", timeout=20)
    log("ok: Back on the offline page goes back to the page before")
def red_pixels(run, window, offset, box):
    """The pixels of the page's box (in viewport coordinates) that are plainly
    red: the engine draws its spelling mark under a misspelled word in red."""
    geometry = "%dx%d+%d+%d" % (box["width"], box["height"], offset[0] + box["x"], offset[1] + box["y"])
    raw = subprocess.run(["import", "-window", window, "-crop", geometry, "+repage", "-depth", "8", "rgb:-"],
                         env=run.environment(), check=True, stdout=subprocess.PIPE).stdout
    return sum(1 for i in range(0, len(raw) - 2, 3) if raw[i] > 170 and raw[i + 1] < 90 and raw[i + 2] < 90)


def case_spelling(run):
    """The spell-checking dictionaries are loaded when first needed: the first
    word typed into a field, before the page's load has come, is checked."""
    run.launch()
    window = run.window()
    ready = run.results.report("ready", timeout=40)
    box = ready["text"]
    offset = viewport_offset(run, window)
    check(red_pixels(run, window, offset, box) == 0, "nothing red in the empty text area")
    click_in_page(run, window, offset, {"x": box["x"] + 30, "y": box["y"] + 30})
    run.results.report("focused")
    run.focus(window)
    run.x(["xdotool", "type", "--delay", "40", "wrold "])
    typed = run.results.report("typed")
    check(typed["value"] == "wrold " and not typed["loaded"],
          "the first word was typed before the page's load came (%r)" % typed)
    marked = wait_until("a spelling mark under the first word",
                        lambda: red_pixels(run, window, offset, box) or None, 10)
    log("ok: the first word typed is marked as misspelled (%d red pixels)" % marked)
    run.results.report("loaded", timeout=20)
    run.key(window, "ctrl+q")
    exits_cleanly(run)


CASES = {
    "reserved-keys": ("/cases/reserved.html", case_reserved),
    "offline": ("/cases/recovery.html", case_offline),
    "basics": ("/cases/basics.html", case_basics),
    "drag": ("/cases/drag.html", case_drag),
    "rendering": ("/cases/window.html", case_rendering),
    "small-screen": ("/cases/window.html", case_small_screen),
    "keyboard": ("/cases/keyboard.html", case_keyboard),
    "second-launch": ("/cases/window.html", case_second_launch),
    "second-launch-stopped": ("/cases/window.html", case_second_launch_stopped),
    "bridge": ("/cases/bridge.html", case_bridge),
    "fallback": ("/cases/fallback.html", case_fallback),
    "policies": ("/cases/policies.html", case_policies),
    "notices": ("/cases/notices.html", case_notices),
    "notice-control": ("/cases/notices.html", case_notice_control),
    "not-responding": ("/cases/stuck.html", case_not_responding),
    "accessible": ("/cases/notices.html", case_accessible),
    "attachment": ("/cases/attachment.html", case_attachment),
    "history": ("/cases/history-a.html", case_history),
    "home": ("/cases/home.html", case_home),
    "window": ("/cases/window.html", case_window),
    "close-key": ("/cases/window.html", case_close_key),
    "close-window-manager": ("/cases/window.html", case_close_window_manager),
    "quit-key": ("/cases/window.html", case_quit_key),
    "quit-relaunch": ("/cases/window.html", case_quit_relaunch),
    "persist": ("/cases/persist.html", case_persist),
    "spelling": ("/cases/spelling.html", case_spelling),
}


# Cases that need a screen other than 1920x1080.
SCREENS = {"small-screen": "1366x768"}


if __name__ == "__main__":
    sys.exit(harness.main(CASES, timeout=150, screens=SCREENS))
