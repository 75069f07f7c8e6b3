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
  page-hangs              a page whose script loops for ever: Ctrl+R brings it
                          back, Ctrl+Q exits with 0 at once.
  answer-after-navigation requests in flight when the page navigates away:
                          their answers are dropped without error.
  quit-in-flight          quitting while requests are in flight exits with 0.

Exit status 0 when every check holds, 77 when the case cannot run here, 1
otherwise."""

import argparse
import json
import os
import signal
import shutil
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import harness  # noqa: E402
from harness import PRODUCT_NAME, Failure, Run, check, enter_namespaces, log, wait_until  # noqa: E402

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
WRONG_KEY_LINE = "carried a wrong invoke key"


def merged_site():
    """The sample site with this directory's pages at /load/, as links."""
    root = tempfile.mkdtemp(prefix="lexora-load-site-")
    for name in os.listdir(harness.SITE):
        os.symlink(os.path.join(harness.SITE, name), os.path.join(root, name))
    os.symlink(os.path.join(HERE, "site"), os.path.join(root, "load"))
    return root


def processes_below(pid):
    """Every process descended from pid, as (pid, name)."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry, encoding="utf-8") as source:
                stat = source.read()
        except OSError:
            continue
        name = stat[stat.index("(") + 1:stat.rindex(")")]
        parent = int(stat[stat.rindex(")") + 2:].split()[1])
        children.setdefault(parent, []).append((int(entry), name))
    found, queue = [], [pid]
    while queue:
        for child in children.get(queue.pop(), []):
            found.append(child)
            queue.append(child[0])
    return found


def web_processes(run):
    return [pid for pid, name in processes_below(run.app.pid) if name.startswith("WebKitWebProces")]


def resident_kib(pid):
    with open("/proc/%d/status" % pid, encoding="utf-8") as source:
        for line in source:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise Failure("no VmRSS for process %d" % pid)


def memory(run):
    web = sum(resident_kib(pid) for pid in web_processes(run))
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
    check(done["sent"] == done["total"], "the page sent %d requests" % done["sent"])
    check(not done["stalled"], "every answerable request was answered (none left waiting)")
    check(done["problems"] == [], "every answer was the expected one")
    for kind, entry in sorted(counts.items()):
        if kind.startswith("wrong-key"):
            check(entry["answered"] == 0 and entry["wrong"] == 0, "%s requests were never answered" % kind)
        else:
            check(entry["answered"] == entry["sent"] and entry["duplicate"] == 0,
                  "%s: %d sent, each answered exactly once" % (kind, entry["sent"]))
    check(done["consoleErrors"] == done["expectedConsoleErrors"],
          "one console error per malformed message (%d)" % done["consoleErrors"])
    check(done["missingCallbacks"] == 0, "no answer came for a callback id that had already been answered")
    check(done["pendingCallbacks"] == 2 * wrong_key_messages_so_far,
          "only the wrong-key messages' callbacks are left waiting (%d)" % done["pendingCallbacks"])
    lines = app_log(run).count(WRONG_KEY_LINE) - wrong_key_lines_before
    check(lines == done["wrongKeys"], "one standard-error line per wrong-key request (%d lines, %d requests)"
          % (lines, done["wrongKeys"]))


def case_load(run, runs):
    run.launch()
    window = run.window()
    ready = run.results.report("load-ready", timeout=40)
    check(ready["haveKey"], "the page saw the invoke key in the bridge's own request")
    time.sleep(2)
    figures = [memory(run)]
    wrong_key_messages = 0
    for number in range(1, runs + 1):
        lines_before = app_log(run).count(WRONG_KEY_LINE)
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


def case_page_hangs(run):
    run.launch()
    window = run.window()
    run.results.report("hang-ready", timeout=40)
    time.sleep(1)
    run.key(window, "ctrl+r")
    wait_until("the page reloaded by Ctrl+R",
               lambda: len([r for r in run.results.reports() if r.get("name") == "hang-ready"]) >= 2, 20)
    log("ok: Ctrl+R reloads a page stuck in a script")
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
                   lambda: app_log(run).count(WRONG_KEY_LINE) >= total, 120)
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


CASES = {
    "load": ("/load/load.html", None),
    "web-process-killed": ("/load/idle.html", case_web_process_killed),
    "page-hangs": ("/load/hang.html", case_page_hangs),
    "answer-after-navigation": ("/load/navigate.html", case_answer_after_navigation),
    "quit-in-flight": ("/load/flood.html", case_quit_in_flight),
    "abandoned-requests": ("/load/abandon.html", case_abandoned_requests),
}


def main():
    # The case names, one per line: the build registers one test per name.
    if sys.argv[1:] == ["--list"]:
        print("\n".join(CASES))
        return 0
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--case", required=True, choices=sorted(CASES))
    parser.add_argument("--display", type=int, required=True)
    parser.add_argument("--timeout", type=int, default=1000)
    parser.add_argument("--total", type=int, default=100000, help="requests of each load run")
    parser.add_argument("--runs", type=int, default=2, help="load runs, one after the other in one application")
    parser.add_argument("--tools", help="the directory of the test tools (e2e_clipboard_text, e2e_page_probe.so)")
    parser.add_argument("--no-wrong-keys", dest="wrong_keys", action="store_false",
                        help="leave out the wrong-key requests (to see what they cost)")
    options = parser.parse_args()

    status = enter_namespaces(options.display, options.timeout)
    if status is not None:
        return status
    start, case = CASES[options.case]
    if options.case == "load":
        start += "?total=%d&wrongkeys=%d" % (options.total, 1 if options.wrong_keys else 0)
        case = lambda run: case_load(run, options.runs)  # noqa: E731
    site = merged_site()
    harness.SITE = site
    try:
        tools = os.path.abspath(options.tools) if options.tools else None
        with Run(os.path.abspath(options.binary), options.display, start, tools=tools) as run:
            run.site_root = site
            case(run)
    except Failure as failure:
        log("FAIL: %s" % failure)
        return 1
    finally:
        shutil.rmtree(site, ignore_errors=True)
    log("PASS: %s" % options.case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
