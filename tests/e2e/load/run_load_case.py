#!/usr/bin/env python3
"""Load and fault cases of the bridge and the shell, run like the other
end-to-end cases (harness.py: the real application on a private X display
against the sample site), with the pages of tests/e2e/load/site served at
/load/ beside the sample site's own.

    run_load_case.py --binary build/ovrel-lexora-desktop --case load --display 170

Cases:
  load                    runs of 100,000 requests over both ways; every
                          answerable one answered exactly once, wrong keys
                          never, one standard-error line per wrong key, and
                          the application's memory after each run within a
                          bound of its memory before it (see below).
  web-process-killed      the engine's content process is killed while the
                          page is loaded: the application and its window stay
                          and the page comes back by itself with its bridge;
                          killed twice in a row, "The page stopped working"
                          shows and Reload brings the page back; Ctrl+Q right
                          after a kill exits with 0 at once.
  page-hangs              a page whose script loops for ever: F10 and the menus'
                          mnemonics open the menus, F11 enters full screen and
                          Esc and F11 leave it, zoom and find act, Ctrl+R
                          brings the page back,
                          Ctrl+Q exits with 0 at once.
  answer-after-navigation requests in flight when the page navigates away:
                          their answers are dropped without error.
  quit-in-flight          quitting while requests are in flight exits with 0.
  abandoned-requests      requests that documents leave unanswered do not pile up.
  hostile-frames          blob request bodies over both schemes from the page
                          and from a cross-origin and a sandboxed frame, each
                          answered with an error; a frame's mail link and a
                          page's 200 clicks of its own after one real click;
                          a child frame's print() in a loop; Ctrl+Q at the end.
  request-bodies          with the right invoke key, every kind of request
                          body the engine holds as a blob, from the page, a
                          worker made from a blob URL and a frame the page
                          makes itself: each answered as a request without a
                          body, the application running; payloads near the
                          size limit through invoke, each timed.
  stolen-key              another site reached in the main frame keeps its
                          invoke key on its server, and the key of a pending
                          navigation through a javascript: URL's document;
                          back on a page of the site that embeds it as a
                          frame, the frame's requests with those keys get no
                          answer over either way (one wrong-key line each),
                          while the page's own invoke works, also after a
                          reload, Back, Forward and a redirect, each time
                          with a key of its own.
  hostile-launches        frames of another origin reaching for the desktop's
                          mail handler and a notice during the user's presses,
                          six ways (a blur handler, a timer a press armed, a
                          closed shadow root, an XHTML page, a message from
                          the page's click handler, a frame moved under the
                          pointer): nothing launches and nothing is told; a
                          notice keeps its link's address; the page's own
                          mail link launches once.
  memory-bound            a page that reloads itself with an external script and
                          1.6 MB kept per document, and one document that keeps
                          1.6 MB more every 20 ms: the content process stays
                          under the bound; the growing page is ended at it,
                          comes back once by itself and then shows "The page
                          stopped working" instead of loading again.
  hostile                 a hostile page, with standard error read slowly:
                          expensive requests refused in bounded time and
                          memory; a minute's flood of wrong keys within a
                          memory bound, the window answering, Ctrl+Q within 1 s.

Exit status 0 when every check holds, 77 when the case cannot run here, 1
otherwise."""

import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import harness  # noqa: E402
import wire_names  # noqa: E402
from harness import PRODUCT_NAME, Failure, check, log, wait_until  # noqa: E402

# The application process's resident memory may grow by at most
# FIRST_RUN_BOUND_MIB over the first load run (the allocator's and the
# engine's working set settle there; about 60 MiB was measured) and by at
# most LATER_RUN_BOUND_MIB over each later run. What stays after a run is
# mostly the engine's record of the wrong-key scheme requests, which stay
# pending until the page goes (about 10 MiB per 1,000; without wrong keys a
# later run grows by about 1 MiB). Measured growth of a later run is 11 to 29
# MiB, depending on what else the machine runs; a leak of even 1 KiB for each
# answered request would be about 96 MiB a run.
FIRST_RUN_BOUND_MIB = 96
LATER_RUN_BOUND_MIB = 48
# Growth allowed over two rounds of requests that documents left behind and
# that are released when the documents go (unreleased, each round costs
# about as much again).
ABANDONED_BOUND_MIB = 40
# The hostile case: the application's resident memory may grow by at most
# FLOOD_BOUND_MIB during a flood of wrong-key requests (a minute, over both
# ways, with a keyless frame that reloads itself; before requests were
# released it grew by gigabytes), and is within DEEP_MARGIN_MIB of where it
# was once requests that are expensive to decode (fifteen posted 100 MB
# messages among them) have been refused (each within DEEP_BOUND_MS, the
# memory at most DEEP_PEAK_BOUND_MIB above before meanwhile) and the engine
# has let go of its copies of them. Standard error is read at SLOW_STDERR_BYTES_PER_SECOND
# meanwhile, and the window must answer a key within KEY_BOUND_S.
FLOOD_BOUND_MIB = 150
DEEP_MARGIN_MIB = 64
# The fifteen posted strings themselves (15 x 100 MB, about 1,430 MiB), which
# the engine holds until it has handed them over, and a margin: a copy of
# each taken out whole, as before, goes past it.
DEEP_PEAK_BOUND_MIB = 1500
DEEP_BOUND_MS = 5000
DEEP_SETTLE_S = 20
SLOW_STDERR_BYTES_PER_SECOND = 2048
KEY_BOUND_S = 3.0
WRONG_KEY_LINE = "carried a wrong invoke key"
# The log writes one line per wrong-key request up to its rate, then one
# summary a second with the count of the rest.
WRONG_KEY_SUMMARY = re.compile(r"IPC requests refused: (\d+) more carried a wrong invoke key")


def wrong_keys_logged(text):
    """The wrong-key requests the log accounts for: its single lines and the
    counts of its summaries."""
    single = text.count("IPC request refused: it carried a wrong invoke key")
    return single + sum(int(count) for count in WRONG_KEY_SUMMARY.findall(text))


def merged_site():
    """The sample site with this directory's pages at /load/, as links."""
    root = tempfile.mkdtemp(prefix="lexora-load-site-")
    for name in os.listdir(harness.SITE):
        os.symlink(os.path.join(harness.SITE, name), os.path.join(root, name))
    os.symlink(os.path.join(HERE, "site"), os.path.join(root, "load"))
    return root


def web_processes(run):
    return [pid for pid, name in harness.processes_below(run.app.pid).items() if name.startswith("WebKitWebProces")]


def resident_kib(pid):
    with open("/proc/%d/status" % pid, encoding="utf-8") as source:
        for line in source:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise Failure("no VmRSS for process %d" % pid)


def memory(run):
    web = 0
    for pid in web_processes(run):
        try:
            web += resident_kib(pid)
        except Failure:
            pass  # a content process that ended after it was listed
    return {"application": resident_kib(run.app.pid), "web": web}


def app_log(run):
    with open(run.app_log, encoding="utf-8", errors="replace") as source:
        return source.read()


def still_running(run, what):
    check(run.app.poll() is None, "the application is still running " + what)


def close_and_exit_cleanly(run, window):
    run.x(["wmctrl", "-i", "-c", window])
    status = run.wait_exit(20)
    check(status == 0, "the application exited with status 0 (got %s)" % status)


def load_report(run, number, timeout):
    def find():
        for report in run.results.reports():
            if report.get("name") == "load-done" and report.get("run") == number:
                return report
        return None
    return wait_until("the page's report of load run %d" % number, find, timeout)


def check_load_run(run, done, wrong_key_messages_so_far, wrong_key_lines_before):
    counts = done["counts"]
    log("load run %d: %d requests in %.1f s (%.0f per second), %d answerable, %d with a wrong key"
        % (done["run"], done["sent"], done["elapsedMs"] / 1000.0, done["sent"] / max(done["elapsedMs"] / 1000.0, 0.001),
           done["answerable"], done["wrongKeys"]))
    for kind in sorted(counts):
        entry = counts[kind]
        log("  %-20s sent %6d  answered %6d  wrong %d  duplicate %d"
            % (kind, entry["sent"], entry["answered"], entry["wrong"], entry["duplicate"]))
    for problem in done["problems"]:
        log("  problem: %s" % problem)
    # The total, and one malformed message after the run that brings the
    # count of the last second's console errors.
    check(done["sent"] == done["total"] + 1, "the page sent %d requests" % done["sent"])
    check(not done["stalled"], "every answerable request was answered (none left waiting)")
    check(done["problems"] == [], "every answer was the expected one")
    for kind, entry in sorted(counts.items()):
        if kind.startswith("wrong-key"):
            check(entry["answered"] == 0 and entry["wrong"] == 0, "%s requests were never answered" % kind)
            if kind == "wrong-key scheme":
                check(entry.get("released", 0) == entry["sent"],
                      "each wrong-key scheme request was released at once (its load failed, %d of %d)"
                      % (entry.get("released", 0), entry["sent"]))
        else:
            check(entry["answered"] == entry["sent"] and entry["duplicate"] == 0,
                  "%s: %d sent, each answered exactly once" % (kind, entry["sent"]))
    check(done["consoleErrors"] == done["expectedConsoleErrors"],
          "every malformed message accounted for in the console, one by one or in a count (%d)" % done["consoleErrors"])
    check(done["missingCallbacks"] == 0, "no answer came for a callback id that had already been answered")
    check(done["pendingCallbacks"] == 2 * wrong_key_messages_so_far,
          "only the wrong-key messages' callbacks are left waiting (%d)" % done["pendingCallbacks"])
    logged = wrong_keys_logged(app_log(run)) - wrong_key_lines_before
    check(logged == done["wrongKeys"], "the log accounts for every wrong-key request, in lines or summaries "
          "(%d logged, %d requests)" % (logged, done["wrongKeys"]))


def case_load(run, runs):
    run.launch()
    window = run.window()
    ready = run.results.report("load-ready", timeout=40)
    check(ready["haveKey"], "the page saw the invoke key in the bridge's own request")
    time.sleep(2)
    figures = [memory(run)]
    wrong_key_messages = 0
    for number in range(1, runs + 1):
        lines_before = wrong_keys_logged(app_log(run))
        with open(os.path.join(run.site_root, "load-go-%d" % number), "w", encoding="utf-8") as out:
            out.write("go\n")
        done = load_report(run, number, timeout=600)
        wrong_key_messages += done["counts"]["wrong-key message"]["sent"]
        time.sleep(3)
        figures.append(memory(run))
        check_load_run(run, done, wrong_key_messages, lines_before)
    for number, (before, after) in enumerate(zip(figures, figures[1:]), start=1):
        log("memory (resident) over run %d: application %d KiB before, %d KiB after (%+d KiB); "
            "content process %d KiB before, %d KiB after (%+d KiB)"
            % (number, before["application"], after["application"], after["application"] - before["application"],
               before["web"], after["web"], after["web"] - before["web"]))
    still_running(run, "after the load")
    for number, (before, after) in enumerate(zip(figures, figures[1:]), start=1):
        bound = FIRST_RUN_BOUND_MIB if number == 1 else LATER_RUN_BOUND_MIB
        grown = (after["application"] - before["application"]) / 1024.0
        check(grown <= bound, "over run %d the application's memory grew by %.1f MiB, within %d MiB"
              % (number, grown, bound))
    close_and_exit_cleanly(run, window)


def kill_content_process(run):
    victims = wait_until("the engine's content process", lambda: web_processes(run), 10)
    for pid in victims:
        os.kill(pid, signal.SIGKILL)
    log("killed the content process %s" % victims)
    wait_until("the content process to be gone", lambda: not any(pid in web_processes(run) for pid in victims), 10)


def idle_reports(run):
    return [report for report in run.results.reports() if report.get("name") == "idle-ready"]


def page_back(run, count, what):
    reports = wait_until(what, lambda: len(idle_reports(run)) >= count and idle_reports(run), 30)
    outcome = reports[count - 1]["outcome"]
    check(outcome == {"state": "rejected", "value": "Command greet not found", "type": "string"},
          "%s, and the bridge answers on it (%s)" % (what, outcome))


def quits_at_once(run, window, what):
    run.key(window, "ctrl+q")
    pressed = time.monotonic()
    status = run.wait_exit(10)
    elapsed = time.monotonic() - pressed
    log("Ctrl+Q %s: the application ended %.2f s after the key" % (what, elapsed))
    check(status == 0 and elapsed < 2, "Ctrl+Q %s exits with status 0 at once (status %s, %.2f s)"
          % (what, status, elapsed))


def case_web_process_killed(run):
    probe_out = os.path.join(run.temp, "probe.jsonl")
    run.launch(extra_environment={"LD_PRELOAD": run.tool("e2e_page_probe.so"), "LEXORA_E2E_PROBE_OUT": probe_out})
    window = run.window()
    page_back(run, 1, "the page loaded")
    kill_content_process(run)
    page_back(run, 2, "the page came back by itself after its content process was killed")
    still_running(run, "after its content process was killed")
    check(run.window(timeout=5) == window, "its window is still open")
    title = run.x(["xdotool", "getwindowname", window]).stdout.strip()
    check(title == PRODUCT_NAME, "the window keeps its title (%r)" % title)
    # Killed again soon after: no reload loop, the stopped page instead.
    kill_content_process(run)
    deadline = time.monotonic() + 20
    while True:
        text = run.page_text(window)
        if "The page stopped working" in text or time.monotonic() > deadline:
            break
        time.sleep(1)
    log("after the second kill the page shows: %r" % text)
    check("The page stopped working" in text and "Reload" in text, "killed twice in a row, the stopped page shows")
    with open(probe_out, encoding="utf-8") as source:
        seen = json.loads(source.readline())
    check(seen["url"] == "veska://app/stopped" and seen["isVeska"] == "undefined" and seen["internals"] == "undefined",
          "the stopped page is the application's own, with no bridge (%s)" % seen)
    time.sleep(2)
    check(len(idle_reports(run)) == 2, "and it was not reloaded by itself")
    run.key(window, "ctrl+r")
    page_back(run, 3, "Reload brought the page back")
    kill_content_process(run)
    quits_at_once(run, window, "right after the content process was killed")


# The content process is ended once its own memory passes 3 GiB (checked
# every second); its resident size, which adds the libraries and shared
# mappings (about 160 MiB) and up to a second's growth, must stay under this.
WEB_PROCESS_BOUND_MIB = 3584
# How long the reloading page runs, and how long the growing one may take to
# be ended twice (at 80 MB/s each end comes after about 40 s: after the 20 s
# in which a second crash shows the stopped page, so that what keeps it from
# being loaded again and again is the rule for ends of its memory).
RELOADING_SECONDS = 30
GROWING_TIMEOUT_S = 240
# What the application's own process may gain meanwhile (two new content
# processes and the stopped page; nothing of the page's memory is its own).
APPLICATION_GROWTH_BOUND_MIB = 64


def watch_web_memory(run, seconds, until=None):
    """Samples the resident memory of the application's content processes
    every 0.1 s for `seconds` or until `until(pids seen)` holds; returns the
    highest sum seen (MiB) and every content process seen, in order."""
    deadline = time.monotonic() + seconds
    peak, seen = 0, []
    while time.monotonic() < deadline:
        pids = web_processes(run)
        try:
            peak = max(peak, sum(resident_kib(pid) for pid in pids) // 1024)
        except Failure:
            pass  # a process that ended while it was read
        seen += [pid for pid in pids if pid not in seen]
        if until and until(seen):
            break
        time.sleep(0.1)
    return peak, seen


def case_memory_bound(run):
    # The reloading page: the engine keeps documents of such a page (with an
    # external script) and grew by gigabytes elsewhere; here it must stay
    # under the bound while it reloads on.
    run.launch()
    run.window()
    run.results.report("grow", timeout=40)
    peak, seen = watch_web_memory(run, RELOADING_SECONDS)
    loads = [report["loads"] for report in run.results.reports() if report.get("name") == "grow"]
    log("the reloading page: %d loads in %d s, the content process at most %d MiB (%s)"
        % (loads[-1], RELOADING_SECONDS, peak, seen))
    check(peak <= WEB_PROCESS_BOUND_MIB, "the reloading page's content process stayed under %d MiB (%d MiB)"
          % (WEB_PROCESS_BOUND_MIB, peak))
    still_running(run, "with the reloading page")
    run.key(run.window(), "ctrl+q")
    check(run.wait_exit(10) == 0, "Ctrl+Q ends it with status 0")

    # The growing page: ended at the bound, loaded again once, ended again
    # and then left on the stopped page; nothing in between is the user's.
    run.stop_site()
    run.start_page = "/load/grow-inside.html"
    run.start_site()
    run.results.clear()
    probe_out = os.path.join(run.temp, "probe.jsonl")

    def stopped():
        if not os.path.exists(probe_out):
            return False
        with open(probe_out, encoding="utf-8") as source:
            return "veska://app/stopped" in source.read()
    started = time.monotonic()
    run.launch(extra_environment={"LD_PRELOAD": run.tool("e2e_page_probe.so"), "LEXORA_E2E_PROBE_OUT": probe_out})
    run.results.report("grow-inside", timeout=40)
    application_before = resident_kib(run.app.pid) // 1024
    peak, seen = watch_web_memory(run, GROWING_TIMEOUT_S, until=lambda pids: stopped())
    log("the growing page: the stopped page after %.0f s, the content process at most %d MiB (%s)"
        % (time.monotonic() - started, peak, seen))
    check(stopped() and len(seen) == 3, "the growing page's process was ended twice and the stopped page shows "
          "(content processes %s)" % seen)
    check(peak <= WEB_PROCESS_BOUND_MIB, "its content process stayed under %d MiB (%d MiB)" % (WEB_PROCESS_BOUND_MIB, peak))
    time.sleep(5)
    loads = [report for report in run.results.reports() if report.get("name") == "grow-inside"]
    check(len(loads) == 2, "it was loaded twice: at the start and once by itself after the first end (%d)" % len(loads))
    still_running(run, "after its page was ended twice")
    application_after = resident_kib(run.app.pid) // 1024
    check(application_after - application_before <= APPLICATION_GROWTH_BOUND_MIB,
          "the application's own process did not grow with its page (%d -> %d MiB)"
          % (application_before, application_after))
    run.key(run.window(), "ctrl+q")
    check(run.wait_exit(10) == 0, "Ctrl+Q ends it with status 0")


# A shortcut on a page stuck in a script acts within 300 ms of the page not
# answering; the case allows this much for the key to reach the window and
# the effect to show.
HUNG_SHORTCUT_BOUND_S = 3.0


def popups(run):
    """The mapped override-redirect windows on the screen (open menus among them)."""
    tree = run.x(["xwininfo", "-root", "-children"], check=False).stdout
    found = []
    for window in re.findall(r"^\s+(0x[0-9a-f]+)", tree, re.M):
        info = run.x(["xwininfo", "-id", window, "-all"], check=False).stdout
        if "IsViewable" in info and "Override Redirect State: yes" in info:
            found.append(window)
    return found


def full_screen(run, window):
    return "_NET_WM_STATE_FULLSCREEN" in run.x(["xprop", "-id", window, "_NET_WM_STATE"], check=False).stdout


def acts_on_hung_page(run, window, keys, what, effect):
    run.key(window, keys)
    pressed = time.monotonic()
    wait_until(what, effect, 20)
    took = time.monotonic() - pressed
    check(took <= HUNG_SHORTCUT_BOUND_S, "%s on the stuck page: %s within %.0f s (%.2f s)"
          % (keys, what, HUNG_SHORTCUT_BOUND_S, took))


def hang_reports(run):
    return [r for r in run.results.reports() if r.get("name") == "hang-ready"]


def case_page_hangs(run):
    """A page whose script loops for ever: the application's shortcuts act
    without it (the menu bar by F10 and by a mnemonic, full screen and
    leaving it, zoom, find, Reload, Quit)."""
    run.launch()
    window = run.window()
    first = run.results.report("hang-ready", timeout=40)
    time.sleep(1)
    # The page's accessible tree is the stuck process's: menus are seen as
    # the popup windows they open.
    for keys in ("F10", "alt+v"):
        before = len(popups(run))
        acts_on_hung_page(run, window, keys, "a menu opens", lambda: len(popups(run)) > before)
        run.x(["xdotool", "key", "Escape", "Escape"])
        wait_until("the menu to close", lambda: len(popups(run)) <= before, 10)
    for leave in ("Escape", "F11"):
        acts_on_hung_page(run, window, "F11", "full screen", lambda: full_screen(run, window))
        acts_on_hung_page(run, window, leave, "full screen left", lambda: not full_screen(run, window))
    # Zoom and find: the page laid out after the reload is narrower by the
    # zoom factor, and lower by the find bar above it too.
    run.key(window, "ctrl+plus")
    time.sleep(1)
    run.key(window, "ctrl+f")
    time.sleep(1)
    run.key(window, "ctrl+r")
    wait_until("the page reloaded by Ctrl+R", lambda: len(hang_reports(run)) >= 2, 20)
    log("ok: Ctrl+R reloads a page stuck in a script")
    after = hang_reports(run)[1]
    log("the page's viewport: %sx%s, after Ctrl+plus, Ctrl+F and Ctrl+R %sx%s"
        % (first["width"], first["height"], after["width"], after["height"]))
    check(abs(after["width"] - round(first["width"] / 1.1)) <= 2, "Ctrl+plus on the stuck page zoomed it")
    check(after["height"] < round(first["height"] / 1.1) - 10, "Ctrl+F on the stuck page opened the find bar")
    time.sleep(1)
    quits_at_once(run, window, "with the page stuck in a script")


def case_answer_after_navigation(run):
    run.launch()
    window = run.window()
    leaving = run.results.report("navigate-leaving", timeout=40)
    log("requests sent before leaving: %d, answered before leaving: %d"
        % (leaving["sent"], leaving["answeredBeforeLeaving"]))
    landed = run.results.report("landed", timeout=40)
    log("answers that reached the new page for unknown callback ids: %d" % landed["unknownIds"])
    check(landed["bridgeAnswers"]["state"] == "rejected" and landed["bridgeAnswers"]["value"] == "Command greet not found",
          "the bridge answers on the new page (%s)" % landed["bridgeAnswers"])
    still_running(run, "after answers to a page that is gone")
    text = app_log(run)
    noise = [line for line in text.splitlines() if line and WRONG_KEY_LINE not in line]
    check(not any("CRITICAL" in line or "WARNING **" in line for line in noise),
          "no warning or critical message from the application (%s)" % noise[:5])
    close_and_exit_cleanly(run, window)


def case_quit_in_flight(run):
    run.launch()
    window = run.window()
    run.results.report("flooding", timeout=40)
    run.key(window, "ctrl+q")
    status = run.wait_exit(20)
    check(status == 0, "quitting with requests in flight exits with status 0 (got %s)" % status)


def case_abandoned_requests(run):
    """Requests a page leaves unanswered are released when it goes away:
    four documents each leave 20,000 wrong-key requests behind, and the
    application's memory stops growing once the first documents are gone."""
    run.launch()
    window = run.window()
    figures = []
    for number in range(1, 5):
        sent = wait_until("round %d's requests" % number,
                          lambda: next((r for r in run.results.reports()
                                        if r.get("name") == "abandon-sent" and r.get("round") == number), None), 120)
        total = sent["perRound"] * number
        wait_until("the wrong-key lines of round %d" % number,
                   lambda: wrong_keys_logged(app_log(run)) >= total, 120)
        time.sleep(1)
        figures.append(memory(run)["application"])
        log("after round %d: application %d KiB resident" % (number, figures[-1]))
        with open(os.path.join(run.site_root, "abandon-go-%d" % number), "w", encoding="utf-8") as out:
            out.write("go\n")
    grown = (figures[3] - figures[1]) / 1024.0
    check(grown <= ABANDONED_BOUND_MIB,
          "from round 2 to round 4 the application's memory grew by %.1f MiB, within %d MiB "
          "(40,000 requests of documents that are gone)" % (grown, ABANDONED_BOUND_MIB))
    still_running(run, "after the abandoned requests")
    close_and_exit_cleanly(run, window)


def launch_with_slow_stderr(run, bytes_per_second):
    """Launches the application with its standard error going into a pipe
    that is read at bytes_per_second (into the application's log): a
    terminal or log collector that falls behind."""
    out = open(run.app_log, "a", encoding="utf-8")
    run.app = run.processes.start("app", [run.binary], env=run.environment(), stdout=out, stderr=subprocess.PIPE)
    source = run.app.stderr.fileno()

    def drain():
        with open(run.app_log, "ab") as log:
            while True:
                started = time.monotonic()
                chunk = os.read(source, bytes_per_second)
                if not chunk:
                    return
                log.write(chunk)
                log.flush()
                time.sleep(max(0.0, 1.0 - (time.monotonic() - started)))
    threading.Thread(target=drain, daemon=True).start()


def key_latency(run, window, seen_before):
    """Seconds from a key pressed in the window to the page's report of it."""
    run.focus(window)
    pressed = time.monotonic()
    run.x(["xdotool", "key", "--clearmodifiers", "k"])
    wait_until("the page's report of a key", lambda: len([r for r in run.results.reports()
                                                         if r.get("name") == "hostile-key"]) > seen_before, 60)
    return time.monotonic() - pressed


def case_hostile(run, flood_seconds):
    """A hostile page on a slowly read standard error: requests that are
    expensive to decode are refused with their texts in bounded time and
    leave the memory where it was; then a flood of wrong-key requests over
    both ways with a keyless frame that reloads itself keeps the
    application's memory within FLOOD_BOUND_MIB, the window answers keys,
    and Ctrl+Q ends the application within a second."""
    launch_with_slow_stderr(run, SLOW_STDERR_BYTES_PER_SECOND)
    window = run.window()
    run.results.report("hostile-ready", timeout=40)
    time.sleep(2)
    before = memory(run)["application"]
    with open(os.path.join(run.site_root, "hostile-go-deep"), "w", encoding="utf-8") as out:
        out.write("go\n")
    # The application's peak while they are refused: each posted 100 MB
    # string is measured before it is copied, so only the engine's own copies
    # count (of the 133 MB payload field and the 100 MB body sent to the
    # scheme, and of the fifteen strings posted at once, until its collector
    # frees them; measured: 770 to 940 MiB when the body was a payload; with
    # each string copied out whole, as before, about 1,670 MiB).
    peak = before
    deadline = time.monotonic() + 300
    while not any(r.get("name") == "hostile-deep" for r in run.results.reports()):
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for the page's report 'hostile-deep'")
        peak = max(peak, memory(run)["application"])
        time.sleep(0.2)
    deep = run.results.report("hostile-deep")["results"]
    log("memory (resident) while the expensive requests were refused: %d KiB at most (%+d KiB over before)"
        % (peak, peak - before))
    check((peak - before) / 1024.0 <= DEEP_PEAK_BOUND_MIB,
          "while they were refused the application's memory grew by at most %d MiB (%+.1f MiB)"
          % (DEEP_PEAK_BOUND_MIB, (peak - before) / 1024.0))
    check(len([r for r in deep if "100 MB string" in r["label"] and r["label"].startswith("message")]) == 15,
          "fifteen 100 MB posts were made")
    # The text each is answered with, and the status of a scheme's answer (a
    # message's answer has none).
    expected = {
        "scheme: 1 MiB of nesting": ("JSON is nested deeper than 128 levels", 500),
        "scheme: 10^7 levels of nesting": ("request body is larger than 1048576 bytes", 500),
        "scheme: an unterminated 100 MB string": ("request body is larger than 1048576 bytes", 500),
        # The body is never read: a request without a payload, answered.
        "scheme: a 100 MB body": (json.dumps("Command greet not found"), 200),
        "message: 1 MiB of nesting": ("JSON error: JSON is nested deeper than 128 levels", None),
        "message: 10^7 levels of nesting": ("JSON error: message is larger than 1048576 bytes", None),
        "message: an unterminated 100 MB string": ("JSON error: message is larger than 1048576 bytes", None),
    }
    for result in deep:
        log("  %-40s %4d ms  %s" % (result["label"], result["ms"], result["text"][:80]))
    for result in deep:
        want, status = expected[result["label"].split(" (")[0]]
        check(result["text"] == want and (status is None or result["status"] == status),
              "%s is answered with %r (got %s %r)" % (result["label"], want, result["status"], result["text"][:120]))
        # The fifteen posted at once are timed together.
        bound = DEEP_BOUND_MS * (15 if "at once" in result["label"] else 1)
        check(result["ms"] < bound, "%s is answered within %d ms (%d ms)" % (result["label"], bound, result["ms"]))
    # The engine hands its copies of the 100 MB bodies back to the system
    # within a few seconds; the reading is the first within the margin, or
    # the last after DEEP_SETTLE_S.
    readings = []
    for _ in range(DEEP_SETTLE_S):
        time.sleep(1)
        readings.append(memory(run)["application"])
        if (readings[-1] - before) / 1024.0 <= DEEP_MARGIN_MIB:
            break
    after_deep = readings[-1]
    log("memory (resident) around the expensive requests: %d KiB before, %d KiB after (%+d KiB); "
        "readings a second apart: %s" % (before, after_deep, after_deep - before, readings))
    check((after_deep - before) / 1024.0 <= DEEP_MARGIN_MIB,
          "after the expensive requests the application's memory is within %d MiB of before (%+.1f MiB)"
          % (DEEP_MARGIN_MIB, (after_deep - before) / 1024.0))

    with open(os.path.join(run.site_root, "hostile-go-flood"), "w", encoding="utf-8") as out:
        out.write("go\n")
    run.results.report("hostile-flooding", timeout=30)
    started = time.monotonic()
    highest = before
    latencies = []
    next_key = started + 5
    while time.monotonic() - started < flood_seconds:
        highest = max(highest, memory(run)["application"])
        if time.monotonic() >= next_key:
            seen = len([r for r in run.results.reports() if r.get("name") == "hostile-key"])
            latencies.append(key_latency(run, window, seen))
            next_key = time.monotonic() + 10
        time.sleep(0.5)
    sent = [r["sent"] for r in run.results.reports() if r.get("name") == "hostile-sent"]
    log_bytes = os.path.getsize(run.app_log)
    log("flood of %d s: %s requests sent by the page (frame's not counted); application %d KiB resident at most "
        "(%+d KiB over before); key latencies %s s; %d bytes of log read so far"
        % (flood_seconds, sent[-1] if sent else "?", highest, highest - before,
           ", ".join("%.2f" % latency for latency in latencies), log_bytes))
    still_running(run, "after the flood")
    check(sent and sent[-1] > 10000, "the page flooded the bridge (%s requests)" % (sent[-1] if sent else 0))
    check((highest - before) / 1024.0 <= FLOOD_BOUND_MIB,
          "during the flood the application's memory grew by at most %d MiB (%+.1f MiB)"
          % (FLOOD_BOUND_MIB, (highest - before) / 1024.0))
    check(latencies and max(latencies) <= KEY_BOUND_S,
          "the window answered each key within %.0f s during the flood (at most %.2f s)"
          % (KEY_BOUND_S, max(latencies) if latencies else -1))
    check(WRONG_KEY_SUMMARY.search(app_log(run)) is not None, "the log summarised the flood")
    run.focus(window)
    # Timed from the moment the key has reached the X server (xdotool has
    # sent it and returned): starting xdotool itself is no part of the
    # application's answer, and on a loaded machine it can take a good share
    # of the second.
    run.x(["xdotool", "key", "--clearmodifiers", "ctrl+q"])
    pressed = time.monotonic()
    status = run.wait_exit(10)
    took = time.monotonic() - pressed
    check(status == 0 and took <= 1.0, "Ctrl+Q during the flood ended the application within 1 s "
          "(status %s, %.2f s)" % (status, took))


def check_blob_results(results, where):
    for result in results:
        log("  %-10s %-45s %3d  %s" % (where, result["label"], result["status"], result["text"][:90]))
    check(len(results) >= 9, "%s: every blob request settled (%d)" % (where, len(results)))
    for result in results:
        label, status, text = result["label"], result["status"], result["text"]
        if label.startswith("veska"):
            # A frame of another origin (or a sandboxed one) gets its answer
            # refused by the page's own access-control check.
            ok = (status == 500 and text == "asset not found: x") or (where != "page" and status == 0)
        elif label.endswith("no key"):
            ok = status == 500 and text == "missing %s header" % wire_names.NAMES["InvokeKeyHeader"]
        elif where == "sandboxed frame" and not label.endswith("no key"):
            # Its Origin is "null": refused with the header checks, before the key.
            ok = status == 500 and text == "Origin header is not a valid URL"
        elif label.endswith("a guessed key") and "form" not in label:
            ok = status == 0  # released unanswered: the page's fetch fails
        else:
            # A form's media type is refused with the header checks, before
            # the key and without its body.
            ok = (status == 500 and text.startswith("content type multipart/form-data; boundary=")
                  and text.endswith(" is not implemented"))
        check(ok, "%s: %s is answered with an error (%d %r)" % (where, label, status, text))


def case_hostile_frames(run):
    launches = harness.fake_desktop_handler(run, "mail", ["mailto"])
    run.launch()
    window = run.window()
    blobs = run.results.report("hf-blobs", timeout=60)
    check(blobs["haveKey"], "the page saw the invoke key")
    check_blob_results(blobs["results"], "page")
    frames = {}
    for _ in range(2):
        wait_until("the frames' blob reports",
                   lambda: len([r for r in run.results.reports() if r.get("name") == "hf-frame-blobs"]) >= 2, 60)
    for report in (r for r in run.results.reports() if r.get("name") == "hf-frame-blobs"):
        frames[report["as"]] = report
        check_blob_results(report["results"], report["as"] + " frame")
    check(sorted(frames) == ["cross", "sandboxed"] and frames["sandboxed"]["origin"] == "null",
          "the cross-origin and the sandboxed frame both sent them (%s)" % sorted(frames))
    still_running(run, "after blob request bodies from the page and its frames")

    ready = run.results.report("hf-ready", timeout=20)
    run.x(["xdotool", "mousemove", "--window", window, "401", "401"])
    pointer = run.results.report("pointer")
    offset = (401 - pointer["x"], 401 - pointer["y"])
    for frame in ("cross", "sandboxed"):
        run.click(window, offset[0] + ready[frame]["cx"], offset[1] + ready[frame]["cy"])
    time.sleep(2)
    check(launches() == [], "a click on a mail link inside a frame launches nothing (%s)" % launches())
    run.click(window, offset[0] + ready["launch"]["cx"], offset[1] + ready["launch"]["cy"])
    time.sleep(3)
    got = launches()
    log("launches after one click and the page's 204 clicks of its own: %s" % got)
    check(got == ["mailto:teacher@example.org"], "one click with 200 programmatic clicks launches once (%d)" % len(got))

    printed = run.results.report("hf-printed", timeout=30)
    titles = run.window_titles()
    log("the frame called print() %d times; windows: %s" % (printed["calls"], titles))
    check(printed["calls"] >= 20 and not any("Print" in title for title in titles),
          "a child frame's print() in a loop opens no dialog (%d calls)" % printed["calls"])
    still_running(run, "after the frames' clicks and prints")
    run.focus(window)
    run.x(["xdotool", "key", "--clearmodifiers", "ctrl+q"])
    pressed = time.monotonic()
    status = run.wait_exit(10)
    took = time.monotonic() - pressed
    check(status == 0 and took <= 1.0, "Ctrl+Q ends the application within 1 s (status %s, %.2f s)" % (status, took))


REFUSAL = "Command plugin:window|start_dragging not allowed by ACL"
# The kinds of body request-bodies.js sends, each from every sender.
REQUEST_BODY_KINDS = 10


def check_body_results(results, where):
    for result in results:
        log("  %-6s %-40s %3d %-6s %s" % (where, result["label"], result["status"], result["veska"], result["text"][:90]))
    check(len(results) == REQUEST_BODY_KINDS, "%s: every request body settled (%d)" % (where, len(results)))
    for result in results:
        check(result["status"] == 200 and result["veska"] == "error" and result["text"] == json.dumps(REFUSAL),
              "%s: %s with the right key gets the access answer (%d %r)"
              % (where, result["label"], result["status"], result["text"]))


def case_request_bodies(run):
    run.launch()
    page = run.results.report("rb-page", timeout=60)
    check(page["haveKey"], "the page saw the invoke key")
    check_body_results(page["results"], "page")
    still_running(run, "after the page's request bodies")
    check_body_results(run.results.report("rb-worker", timeout=60)["results"], "worker")
    still_running(run, "after a worker's request bodies")
    check_body_results(run.results.report("rb-frame", timeout=60)["results"], "frame")
    still_running(run, "after a script-made frame's request bodies")
    large = run.results.report("rb-large", timeout=120)
    log("the page's Uint8Array.prototype.toBase64: %s" % large["toBase64"])
    expected = {"900 KB of JSON text": REFUSAL, "900 KB of bytes": REFUSAL,
                "1 MiB of bytes exactly": REFUSAL,
                "1 MiB of bytes and one more": "request body is larger than 1048576 bytes"}
    for result in large["results"]:
        outcome = result["outcome"]
        log("  %-30s %7.1f ms  %s %s" % (result["label"], result["ms"], outcome["state"], outcome.get("value", "")[:80]))
        check(outcome["state"] == "rejected" and outcome.get("value") == expected[result["label"]],
              "invoke with %s is answered %r" % (result["label"], expected[result["label"]]))
    still_running(run, "after payloads near the limit")
    window = run.window()
    run.focus(window)
    run.x(["xdotool", "key", "--clearmodifiers", "ctrl+q"])
    check(run.wait_exit(10) == 0, "Ctrl+Q ends the application with status 0")


def case_stolen_key(run):
    run.launch()
    window = run.window()

    def own_invoke_works(report, where):
        own = report["own"]
        check(own["outcome"] == {"state": "rejected", "value": REFUSAL, "type": "string"},
              "%s: the document's own invoke is answered (%s)" % (where, own["outcome"]))
        check(own["key"] and len(own["key"]) == 20, "%s: its request carried a key" % where)
        return own["key"]

    def report_of(name, round_name, timeout=60):
        return wait_until("the report %s of round %r" % (name, round_name), lambda: next(
            (r for r in run.results.reports() if r.get("name") == name and r.get("round") == round_name), None), timeout)

    keys = [own_invoke_works(run.results.report("ks-start", timeout=60), "the site's first page")]
    thief = run.results.report("kt-main", timeout=60)
    check(thief["isVeska"], "the other site's main document has the bridge")
    stolen = own_invoke_works(thief, "the other site in the main frame")
    check(stolen not in keys, "the other site's document got a key of its own")
    keys.append(stolen)
    grabbed = run.results.report("kt-grabbed", timeout=60)
    check(grabbed["isVeska"] and grabbed["key"] and len(grabbed["key"]) == 20,
          "the other site's javascript: URL document, made while a navigation was pending, has a key")
    check(grabbed["key"] not in keys, "it holds the pending navigation's fresh key")
    check(run.results.requested("/slow"), "the navigation it stopped was under way (the slow page was asked for)")
    kept = {"stolen-key": stolen, "grabbed-key": grabbed["key"]}
    keys.append(grabbed["key"])

    def victim_round(round_name):
        report = report_of("kv-round", round_name)
        key = own_invoke_works(report, "the page with the frame (%s)" % round_name)
        check(key not in keys, "the page with the frame (%s) has a key no document before had" % round_name)
        keys.append(key)
        frame = report_of("kt-frame", round_name)
        check(report["answers"] == [], "%s: no answer to the frame's messages came to the page (%s)"
              % (round_name, report["answers"]))
        for name, result in sorted(frame["results"].items()):
            log("  %s: the frame's %s over the scheme: %s; posted on the channel: %s"
                % (round_name, name, result["scheme"], result["posted"]))
            check(result["key"] == kept[name], "%s: the frame took back the %s" % (round_name, name))
            check(result["scheme"]["state"] == "rejected" and result["scheme"]["value"].startswith("TypeError"),
                  "%s: the frame's scheme request with the %s got no answer (its load failed)" % (round_name, name))
            check(result["posted"], "%s: the frame posted its message with the %s" % (round_name, name))

    victim_round("navigate")
    run.focus(window)
    run.x(["xdotool", "key", "--clearmodifiers", "ctrl+r"])
    victim_round("reload")
    keys.append(own_invoke_works(report_of("ko-round", "navigate"), "another page of the site"))
    run.focus(window)
    run.x(["xdotool", "key", "--clearmodifiers", "alt+Left"])
    victim_round("back_forward")
    run.focus(window)
    run.x(["xdotool", "key", "--clearmodifiers", "alt+Right"])
    keys.append(own_invoke_works(report_of("ko-round", "back_forward"), "another page of the site, forward"))
    victim_round("navigate via a redirect")
    check(len(set(keys)) == len(keys), "every document had a key of its own (%d documents)" % len(keys))
    logged = wrong_keys_logged(app_log(run))
    check(logged == 4 * 4, "each of the frame's requests with a kept key was logged as a wrong key (%d lines)" % logged)
    still_running(run, "after the stolen key's requests")
    run.focus(window)
    run.x(["xdotool", "key", "--clearmodifiers", "ctrl+q"])
    check(run.wait_exit(10) == 0, "Ctrl+Q ends the application with status 0")


def case_hostile_launches(run):
    """Frames of another site that reach for the desktop's mail handler, and
    for a notice, while the user presses the page, six ways; the page's own
    window.open within a second of a click on a new-window link; a plain
    mail link of the page still launches once."""
    import run_case  # noqa: E402 (the notice helpers of the sample site's cases)
    run.accessibility = True
    launches = harness.fake_desktop_handler(run, "mail", ["mailto"])
    browser = run_case.fake_browser(run)
    run.launch()
    window = run.window()
    places = run.results.report("hl-ready", timeout=40)
    run.x(["xdotool", "mousemove", "--window", window, "401", "401"])
    pointer = run.results.report("pointer")
    offset = (401 - pointer["x"], 401 - pointer["y"])

    def click(place, then=0.0):
        run.click(window, offset[0] + place["cx"], offset[1] + place["cy"])
        time.sleep(then)

    def nothing_reached(what):
        time.sleep(1.5)
        check(launches() == [] and browser() == [], "%s: no launch (%s, %s)" % (what, launches(), browser()))
        check(run_case.notice_shown(run) is None, "%s: no notice (%s)" % (what, run_case.notice_shown(run)))
        check(not [r for r in run.results.reports() if r.get("name") == "hl-opened"], "%s: no window opened" % what)
        still_running(run, what)

    # (a) The focus in a frame; a click on plain text fires its blur handler.
    click(places["blur"], 0.3)
    click(places["plain"])
    nothing_reached("a frame's blur handler after a click on plain text")
    # (b) A press in a frame arms a 600 ms timer; a press on the page 250 ms later.
    click(places["timer"], 0.25)
    click(places["plain"])
    nothing_reached("a frame's timer after a press on the page")
    # (c) A frame inside a closed shadow root, its mail link clicked.
    click(places["shadowed"])
    nothing_reached("a frame in a closed shadow root")
    # (e) The page's click handler posts a frame a message.
    click(places["ask"])
    nothing_reached("a frame told by the page's click handler")
    # (f) A frame moved under the pointer between press and release.
    click(places["under"])
    nothing_reached("a frame moved under the pointer")

    # The page's own window.open within a second of a click on its new-window
    # link: the notice keeps the link, and Open in browser hands on the link.
    click(places["blank"])
    shown = wait_until("the new-window notice", lambda: run_case.notice_shown(run), 15)
    time.sleep(1)
    check(shown["texts"] == ["This link opens a new window."], "the link's click is told (%s)" % shown)
    addresses = [node["name"] for node in run_case.accessible_nodes(run)
                 if node["showing"] and node["role"] == "label" and node["name"] in ("localhost:8443", "127.0.0.1:8443")]
    check(addresses == ["localhost:8443"], "the notice shows the link's host, kept after the window.open (%s)" % addresses)
    run_case.press_button(run, "Open in browser")
    wait_until("the browser", lambda: browser(), 15)
    check(browser() == ["https://localhost:8443/cases/frame.html?as=blank"],
          "Open in browser hands on the link, not the page's later window (%s)" % browser())
    wait_until("the notice to go", lambda: run_case.notice_shown(run) is None, 10)

    # A plain mail link of the page launches once.
    click(places["mail"], 2)
    check(launches() == ["mailto:teacher@example.org"], "the page's mail link launches once (%s)" % launches())

    # (d) An XHTML page: lower-case frame elements.
    run.results.clear()
    click(places["xhtml"])
    xhtml = run.results.report("hl-xhtml-ready", timeout=20)
    for name in ("frame", "object", "embed"):
        click(xhtml[name], 0.5)
    time.sleep(1.5)
    check(launches() == ["mailto:teacher@example.org"], "an XHTML page's frames launch nothing (%s)" % launches())
    still_running(run, "after the XHTML page's frames")
    run.key(window, "ctrl+q")
    check(run.wait_exit(10) == 0, "Ctrl+Q ends the application")


CASES = {
    "load": ("/load/load.html", None),
    "web-process-killed": ("/load/idle.html", case_web_process_killed),
    "page-hangs": ("/load/hang.html", case_page_hangs),
    "answer-after-navigation": ("/load/navigate.html", case_answer_after_navigation),
    "quit-in-flight": ("/load/flood.html", case_quit_in_flight),
    "abandoned-requests": ("/load/abandon.html", case_abandoned_requests),
    "hostile-frames": ("/load/hostile-frames.html", case_hostile_frames),
    "request-bodies": ("/load/request-bodies.html", case_request_bodies),
    "stolen-key": ("/load/key-start.html", case_stolen_key),
    "hostile-launches": ("/load/hostile-launches.html", case_hostile_launches),
    "hostile": ("/load/hostile.html", None),
    "memory-bound": ("/load/grow.html", case_memory_bound),
}


def add_options(parser):
    parser.add_argument("--total", type=int, default=100000, help="requests of each load run")
    parser.add_argument("--runs", type=int, default=2, help="load runs, one after the other in one application")
    parser.add_argument("--flood-seconds", type=int, default=60, help="length of the hostile case's flood")
    parser.add_argument("--no-wrong-keys", dest="wrong_keys", action="store_false",
                        help="leave out the wrong-key requests (to see what they cost)")


def prepare(options, start, case):
    """The load case's page and run follow its options, the hostile case's
    run the flood's length; every case runs on the merged site."""
    if options.case == "load":
        start += "?total=%d&wrongkeys=%d" % (options.total, 1 if options.wrong_keys else 0)
        case = lambda run: case_load(run, options.runs)  # noqa: E731
    if options.case == "hostile":
        case = lambda run: case_hostile(run, options.flood_seconds)  # noqa: E731
    site = merged_site()

    def run_case(run):
        run.site_root = site
        case(run)
    return start, run_case, site


if __name__ == "__main__":
    sys.exit(harness.main(CASES, timeout=1000, add_options=add_options, prepare=prepare))
