#!/usr/bin/env python3
"""Measures the application against its baselines and prints the table.

bench/run builds the programs and calls this under a display and a D-Bus
session. It serves the site itself on 127.0.0.1 (the URL the application was
built against), so that every arrival it times is seen on one clock: the
monotonic clock, read just before each process is started.

Runs alternate between the application and its baselines (the order reversed
every other round) so that drift of the machine falls on both alike. Every
figure is printed as median, minimum and maximum over the runs and as the
ratio of its median to the baseline's median from the same rounds.
"""

import argparse
import http.server
import importlib.util
import json
import select
import os
import shutil
import signal
import socketserver
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import soak  # noqa: E402
PAGE_SIZE = os.sysconf("SC_PAGE_SIZE")

# Reports the page's load event to the server; injected into every HTML
# document of the site, first in <head>, so the app and the baselines report
# the same way.
# It sends the page's own navigation timing along (relative to its time
# origin, a wall-clock time), which gives where the time before load went.
LOAD_REPORTER = (b"<script>addEventListener('load',function(){"
                 b"var n=performance.getEntriesByType('navigation')[0];"
                 b"fetch('/__bench/loaded',{method:'POST',keepalive:true,body:JSON.stringify("
                 b"{origin:performance.timeOrigin,fetchStart:n.fetchStart,responseEnd:n.responseEnd,"
                 b"domContentLoaded:n.domContentLoadedEventEnd,load:n.loadEventStart})});"
                 b"});"
                 # The first frame with page content, as the engine reports it
                 # (paint timing: first-contentful-paint).
                 b"try{new PerformanceObserver(function(l,o){var e=l.getEntriesByName('first-contentful-paint')[0];"
                 b"if(!e)return;o.disconnect();fetch('/__bench/paint',{method:'POST',keepalive:true,"
                 b"body:JSON.stringify({origin:performance.timeOrigin,paint:e.startTime})});})"
                 b".observe({type:'paint',buffered:true});}catch(e){}"
                 b"</script>")


class Deadline(Exception):
    pass


# ---------------------------------------------------------------------------
# The site server
# ---------------------------------------------------------------------------

class Site:
    """What the server serves at the moment and what it has seen."""

    def __init__(self, site_dir: Path):
        self.site_dir = site_dir
        self.mode = "site"  # "site", "roundtrip" or "roundtrip-csp"
        self.lock = threading.Condition()
        self.loaded_at = None
        self.timing = None
        self.paint = None
        self.page_requested = None
        self.result = None
        self.requests = 0
        # The soak being driven (soak.Soak), and what its page reported wrong.
        self.soak = None
        self.soak_error = None

    def reset(self, mode):
        with self.lock:
            self.mode = mode
            self.loaded_at = None
            self.timing = None
            self.paint = None
            self.page_requested = None
            self.result = None

    def wait(self, what, timeout):
        end = time.monotonic() + timeout
        with self.lock:
            while getattr(self, what) is None:
                left = end - time.monotonic()
                if left <= 0:
                    return None
                self.lock.wait(left)
            return getattr(self, what)


def wire_names():
    """tests/e2e/wire_names.py: the wire names of src/base/wire_names.h, with
    which the round-trip page is filled as the test pages are."""
    found = importlib.util.spec_from_file_location("lexora_wire_names", HERE.parent / "tests" / "e2e" / "wire_names.py")
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def site_server_handler(site_dir: Path):
    """The sample site's own request handler (tests/e2e/server.py beside the
    site), so that the site is served as its tests serve it; None without one."""
    server_py = site_dir.parent / "server.py"
    if not server_py.is_file():
        return None
    found = importlib.util.spec_from_file_location("lexora_site_server", server_py)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module.Handler


def make_handler(site: Site):
    base = site_server_handler(site.site_dir) or http.server.BaseHTTPRequestHandler

    class Handler(base):
        def log_message(self, *args):
            pass

        def reply(self, status, body=b"", content_type="text/plain", headers=()):
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "no-store")
            for name, value in headers:
                self.send_header(name, value)
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(body)

        def read_body(self):
            length = int(self.headers.get("Content-Length") or 0)
            return self.rfile.read(length) if length else b""

        def do_POST(self):
            now = time.monotonic()
            body = self.read_body()
            path = self.path.split("?")[0]
            if path == "/__bench/loaded":
                try:
                    timing = json.loads(body)
                except ValueError:
                    timing = None
                with site.lock:
                    if site.loaded_at is None:
                        site.loaded_at = now
                        site.timing = timing
                    site.lock.notify_all()
                return self.reply(204)
            if path == "/__bench/paint":
                try:
                    paint = json.loads(body)
                except ValueError:
                    paint = None
                with site.lock:
                    if site.paint is None and paint:
                        site.paint = paint
                    site.lock.notify_all()
                return self.reply(204)
            if path == "/__bench/soak":
                try:
                    report = json.loads(body)
                except ValueError:
                    report = {"error": "unreadable soak report"}
                driven = site.soak
                if driven is None:
                    return self.reply(404, b"no soak")
                if report.get("error"):
                    site.soak_error = f"{report['error']} (after {report.get('count')})"
                    driven.done.set()
                    going_on = False
                else:
                    going_on = driven.checkpoint(int(report.get("count", 0)), process_tree, process_name)
                return self.reply(200, json.dumps({"next": going_on}).encode(), "application/json")
            if path == "/__bench/result":
                try:
                    result = json.loads(body)
                except ValueError:
                    result = {"error": "unreadable result"}
                with site.lock:
                    site.result = result
                    site.lock.notify_all()
                return self.reply(204)
            if base is not http.server.BaseHTTPRequestHandler:
                return super().do_POST()
            return self.reply(404, b"not found")

        def do_GET(self):
            now = time.monotonic()
            path = self.path.split("?")[0].split("#")[0]
            with site.lock:
                site.requests += 1
                mode = site.mode
                if site.page_requested is None and path in ("/", "/index.html"):
                    site.page_requested = now
            if mode.startswith("soak-calls") and path == "/":
                headers = []
                if mode == "soak-calls-csp":
                    headers.append(("Content-Security-Policy", "connect-src 'self'"))
                body = wire_names().fill((HERE / "pages" / "soak.html").read_text("utf-8")).encode("utf-8")
                return self.reply(200, body, "text/html; charset=utf-8", headers)
            if mode.startswith("roundtrip") and path == "/":
                body = (HERE / "pages" / "roundtrip.html").read_bytes()
                headers = []
                if mode in ("roundtrip-headers", "roundtrip-reply", "roundtrip-large-reply"):
                    # The bare fetch with the bridge's request header fields
                    # (its payload, "{}", in its field, and no body): what the
                    # wire format costs the engine alone.
                    body = body.replace(b"<script>", b"<script>window.BENCH_HEADERS = {"
                                        b"'Content-Type': 'application/json', '__WIRE_CallbackHeader__': '1',"
                                        b"'__WIRE_ErrorHeader__': '2', '__WIRE_InvokeKeyHeader__': '00000000000000000000',"
                                        b"'__WIRE_PayloadHeader__': 'e30='};"
                                        b"</script><script>", 1)
                body = wire_names().fill(body.decode("utf-8")).encode("utf-8")
                if mode in ("roundtrip-reply", "roundtrip-stub-bare", "roundtrip-large-reply"):
                    body = body.replace(b"<script>", b"<script>window.BENCH_READ = 'bridge';</script><script>", 1)
                if mode.startswith("roundtrip-large"):
                    # A payload of 900 KB of JSON text: a string of 921,600
                    # letters.
                    body = body.replace(b"<script>", b"<script>window.BENCH_LARGE = 921600;</script><script>", 1)
                if mode.startswith("roundtrip-stub"):
                    body = body.replace(b"<script>", b"<script>window.BENCH_STUB = true;</script><script>", 1)
                if mode == "roundtrip-csp":
                    # Blocks the bridge's fetch to its request scheme, so that
                    # the page falls back to the message channel.
                    headers.append(("Content-Security-Policy", "connect-src 'self'"))
                return self.reply(200, body, "text/html; charset=utf-8", headers)
            if base is not http.server.BaseHTTPRequestHandler and path not in ("/", "/index.html"):
                return super().do_GET()
            relative = path.lstrip("/") or "index.html"
            if relative.endswith("/"):
                relative += "index.html"
            file = (site.site_dir / relative).resolve()
            if site.site_dir.resolve() not in file.parents or not file.is_file():
                return self.reply(404, b"not found")
            body = file.read_bytes()
            content_type = guess_type(file.name)
            if content_type.startswith("text/html"):
                body = inject_reporter(body)
                if mode in ("soak-navigations", "soak-reload"):
                    body = inject_after_head(body, soak.driver(mode.removeprefix("soak-")))
                elif mode == "soak-navigations-replace":
                    body = inject_after_head(body, soak.driver("navigations", "replace"))
            return self.reply(200, body, content_type)

        do_HEAD = do_GET

    return Handler


def guess_type(name):
    types = {".html": "text/html; charset=utf-8", ".css": "text/css", ".js": "text/javascript",
             ".json": "application/json", ".png": "image/png", ".svg": "image/svg+xml",
             ".ico": "image/x-icon", ".jpg": "image/jpeg", ".woff2": "font/woff2"}
    return types.get(Path(name).suffix.lower(), "application/octet-stream")


def inject_reporter(body: bytes) -> bytes:
    return inject_after_head(body, LOAD_REPORTER)


def inject_after_head(body: bytes, script: bytes) -> bytes:
    lower = body.lower()
    head = lower.find(b"<head")
    if head >= 0:
        end = lower.find(b">", head)
        return body[:end + 1] + script + body[end + 1:]
    return script + body


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, address, handler, site_dir: Path, scratch: Path):
        super().__init__(address, handler)
        # What the sample site's handler reads from its server.
        self.site_root = str(site_dir)
        self.start = None
        self.results = str(scratch / "site-results.jsonl")
        self.log = None


# ---------------------------------------------------------------------------
# Processes
# ---------------------------------------------------------------------------

def read_stat(pid):
    """(ppid, session, state) of a process, or None when it is gone."""
    try:
        text = Path(f"/proc/{pid}/stat").read_text()
    except OSError:
        return None
    fields = text[text.rfind(")") + 2:].split()
    return int(fields[1]), int(fields[3]), fields[0]


def is_alive(pid):
    stat = read_stat(pid)
    return stat is not None and stat[2] not in ("Z", "X")


def process_tree(root):
    """The root and every process that descends from it or shares its session."""
    stats = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            stat = read_stat(int(entry))
            if stat:
                stats[int(entry)] = stat
    tree = {root} if root in stats else set()
    changed = True
    while changed:
        changed = False
        for pid, (ppid, session, _) in stats.items():
            if pid not in tree and (ppid in tree or session == root):
                tree.add(pid)
                changed = True
    return tree


def rss_bytes(pid):
    try:
        return int(Path(f"/proc/{pid}/statm").read_text().split()[1]) * PAGE_SIZE
    except (OSError, IndexError, ValueError):
        return 0


def pss_bytes(pid):
    try:
        for line in Path(f"/proc/{pid}/smaps_rollup").read_text().splitlines():
            if line.startswith("Pss:"):
                return int(line.split()[1]) * 1024
    except OSError:
        pass
    return 0


# Engine processes map the same library pages as the measured tree; PSS
# divides shared pages among all their users, so such processes of someone
# else lower the tree's PSS.
ENGINE_NAMES = ("WebKitWebProces", "WebKitNetworkPr", "WebKitGPUProces", "chromium", "chrome")


def foreign_engine_processes(tree):
    count = 0
    for entry in os.listdir("/proc"):
        if entry.isdigit() and int(entry) not in tree and process_name(int(entry)) in ENGINE_NAMES:
            count += 1
    return count


def software_gl_path(pids):
    """Whether the engine's processes in the tree were started with the
    DMA-BUF renderer switched off (the non-GL path of a software-GL machine)."""
    for pid in pids:
        if process_name(pid) != "WebKitWebProces":
            continue
        try:
            environ = Path(f"/proc/{pid}/environ").read_bytes().split(b"\0")
        except OSError:
            continue
        return b"WEBKIT_DISABLE_DMABUF_RENDERER=1" in environ
    return None


def process_name(pid):
    try:
        return Path(f"/proc/{pid}/comm").read_text().strip()
    except OSError:
        return "?"


class Launched:
    """One started program: its process tree, sampled until it is stopped."""

    def __init__(self, argv, env, log, pass_fds=(), stdout=None):
        self.log = log
        self.started_wall = time.time()
        self.started = time.monotonic()
        self.process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL,
                                        stdout=stdout if stdout is not None else log,
                                        stderr=log, start_new_session=True,
                                        pass_fds=pass_fds)
        self.peak_rss = 0
        self.seen = set()
        self.sampling = True
        self.sampler = threading.Thread(target=self.sample, daemon=True)
        self.sampler.start()

    def sample(self):
        while self.sampling:
            tree = process_tree(self.process.pid)
            self.seen |= {(pid, process_name(pid)) for pid in tree}
            self.peak_rss = max(self.peak_rss, sum(rss_bytes(pid) for pid in tree))
            time.sleep(0.02)

    def memory(self):
        tree = process_tree(self.process.pid)
        per_process = [(pid, process_name(pid), pss_bytes(pid), rss_bytes(pid)) for pid in tree]
        return {"pss": sum(p[2] for p in per_process), "rss": sum(p[3] for p in per_process),
                "peak_rss": self.peak_rss, "processes": per_process,
                "foreign": foreign_engine_processes(tree), "software_gl": software_gl_path(tree)}

    def names(self):
        return sorted({name for _, name in self.seen})

    def stop(self):
        """Ends the whole tree: SIGTERM, then SIGKILL for what is left after 3 s."""
        self.sampling = False
        self.sampler.join()
        tree = process_tree(self.process.pid)
        self.signal(tree, signal.SIGTERM)
        end = time.monotonic() + 3
        alive = tree
        while alive and time.monotonic() < end:
            time.sleep(0.05)
            self.process.poll()
            alive = {pid for pid in alive | process_tree(self.process.pid) if is_alive(pid)}
        self.signal(alive, signal.SIGKILL)
        try:
            self.process.wait(timeout=3)
        except subprocess.TimeoutExpired:
            pass

    @staticmethod
    def signal(pids, sig):
        for pid in pids:
            try:
                os.kill(pid, sig)
            except (ProcessLookupError, PermissionError):
                pass


# ---------------------------------------------------------------------------
# The measurements
# ---------------------------------------------------------------------------

class Bench:
    def __init__(self, args):
        self.args = args
        self.build = Path(args.build).resolve()
        self.url = args.url
        self.site = Site(Path(args.site).resolve())
        self.deadline = time.monotonic() + args.max_minutes * 60
        self.logs = Path(tempfile.mkdtemp(prefix="lexora-bench-logs-"))
        self.sandbox = args.sandbox
        self.chromium = shutil.which("chromium") if not args.no_chromium else None
        self.notes = []
        # Every target judged, in the order of the output (see judged()).
        self.targets = []

    # -- programs ----------------------------------------------------------

    def app_argv(self):
        return [self.args.app or str(self.build / "ovrel-lexora-desktop")]

    def baseline_argv(self, fetch_scheme=False, bridge_reply=False):
        argv = [str(self.build / "bench" / "baseline"), "--url", self.url,
                "--sandbox", self.sandbox]
        if fetch_scheme:
            argv.append("--fetch-scheme")
        if bridge_reply:
            argv.append("--bridge-reply")
        return argv

    def bridge_script_args(self):
        """Baseline arguments that inject the bridge's page scripts (written by
        bench/bridge_scripts) and register its message handler, as the
        application does: the bare window then makes the bridge's own calls."""
        if getattr(self, "bridge_scripts", None) is None:
            folder = self.logs / "bridge-scripts"
            folder.mkdir(exist_ok=True)
            listed = subprocess.run([str(self.build / "bench" / "bridge_scripts"), str(folder)], check=True,
                                    capture_output=True, text=True).stdout.split()
            self.bridge_scripts = [arg for path in listed for arg in ("--user-script", path)]
            self.bridge_scripts += ["--message-handler", wire_names().NAMES["MessageHandler"]]
        return self.bridge_scripts

    def chromium_argv(self, profile):
        argv = [self.chromium, f"--app={self.url}", f"--user-data-dir={profile}",
                "--no-first-run", "--no-default-browser-check", "--password-store=basic",
                "--window-size=1440,920"]
        if os.geteuid() == 0:
            argv.append("--no-sandbox")  # Chromium refuses to start as root otherwise
        return argv

    def fresh_env(self, home):
        """Fresh website data and configuration for every run; one cache
        directory for the whole bench. The caches there (the media framework's
        plugin registry, the GL shader cache) are what every user already has
        after a first run; rebuilt in each run they would add about half a
        second to every page with media, which no user sees twice. The site
        answers with no-store, so no page is ever served from a cache."""
        env = dict(os.environ)
        for name, sub in (("XDG_DATA_HOME", "data"), ("XDG_CONFIG_HOME", "config")):
            (home / sub).mkdir(parents=True, exist_ok=True)
            env[name] = str(home / sub)
        cache = self.logs / "cache"
        cache.mkdir(exist_ok=True)
        env["XDG_CACHE_HOME"] = str(cache)
        return env

    def check_time(self):
        if time.monotonic() > self.deadline:
            raise Deadline()

    # -- one run -----------------------------------------------------------

    def run_page(self, kind, mode, wait_for, extra_args=(), extra_env=None, app=None):
        """Starts one program on the site, waits for the page; returns its figures.
        extra_args and extra_env go to the bare baseline (engine settings)."""
        self.check_time()
        home = Path(tempfile.mkdtemp(prefix="lexora-bench-home-"))
        env = self.fresh_env(home)
        if kind == "app":
            argv = [app] if app else self.app_argv()
        elif kind == "bare":
            argv = self.baseline_argv(fetch_scheme=mode.startswith("roundtrip"),
                                      bridge_reply=mode in ("roundtrip-reply", "roundtrip-bridge",
                                                            "roundtrip-large-reply")) + list(extra_args)
            env.update(extra_env or {})
        else:
            argv = self.chromium_argv(home / "chromium-profile")
        self.site.reset(mode)
        log = open(self.logs / f"{kind}-{mode}-{time.monotonic_ns()}.log", "wb")
        launched = Launched(argv, env, log)
        try:
            if wait_for == "loaded":
                loaded = self.site.wait("loaded_at", self.args.timeout)
                if loaded is None:
                    raise RuntimeError(f"{kind}: the page did not report load within "
                                       f"{self.args.timeout} s (log: {log.name})")
                time.sleep(self.args.settle)
                memory = launched.memory()
                paint = self.site.paint
                figures = {"startup": loaded - launched.started, **memory,
                           "names": launched.names(),
                           "timing": page_timing(self.site.timing, launched.started_wall)}
                if paint and paint.get("origin"):
                    figures["paint"] = paint["origin"] / 1000 - launched.started_wall + paint["paint"] / 1000
                return figures
            result = self.site.wait("result", self.args.timeout)
            if result is None:
                raise RuntimeError(f"{kind}: the round-trip page reported nothing within "
                                   f"{self.args.timeout} s (log: {log.name})")
            if result.get("error"):
                raise RuntimeError(f"{kind} ({mode}): {result['error']}")
            return result
        finally:
            launched.stop()
            log.close()
            shutil.rmtree(home, ignore_errors=True)

    def run_ready(self, kind):
        """Process start to Ready of the app, or to activate of the floor."""
        self.check_time()
        home = Path(tempfile.mkdtemp(prefix="lexora-bench-home-"))
        env = self.fresh_env(home)
        read_fd, write_fd = os.pipe()
        log = open(self.logs / f"ready-{kind}-{time.monotonic_ns()}.log", "wb")
        if kind == "app":
            env["LD_PRELOAD"] = str(self.build / "bench" / "libready_probe.so")
            env["BENCH_READY_FD"] = str(write_fd)
            argv = self.app_argv()
            launched = Launched(argv, env, log, pass_fds=(write_fd,))
        else:
            argv = [str(self.build / "bench" / "activate_floor")] + self.args.floor_args
            launched = Launched(argv, env, log, stdout=write_fd)
        os.close(write_fd)
        try:
            line = read_line(read_fd, self.args.timeout)
            if not line.startswith("ready "):
                raise RuntimeError(f"{kind}: no Ready report (log: {log.name})")
            return {"ready": int(line.split()[1]) / 1e9 - launched.started}
        finally:
            os.close(read_fd)
            launched.stop()
            log.close()
            shutil.rmtree(home, ignore_errors=True)

    def run_breakdown(self, app=None, argv=None, extra_env=None):
        """One start of the application (or of the build `app`, or of argv)
        with the phase probe preloaded: the probe's marks, the page's request
        at the server and the page's own milestones, in seconds after the
        process was started."""
        self.check_time()
        home = Path(tempfile.mkdtemp(prefix="lexora-bench-home-"))
        env = self.fresh_env(home)
        read_fd, write_fd = os.pipe()
        env["LD_PRELOAD"] = str(self.build / "bench" / "libphase_probe.so")
        env["BENCH_PHASE_FD"] = str(write_fd)
        env.update(extra_env or {})
        self.site.reset("site")
        log = open(self.logs / f"breakdown-{time.monotonic_ns()}.log", "wb")
        launched = Launched(argv or ([app] if app else self.app_argv()), env, log, pass_fds=(write_fd,))
        os.close(write_fd)
        try:
            loaded = self.site.wait("loaded_at", self.args.timeout)
            if loaded is None:
                raise RuntimeError(f"breakdown: the page did not report load (log: {log.name})")
            time.sleep(0.3)  # the engine's own "finished" follows the page's load event
            marks = {}
            data = b""
            while select.select([read_fd], [], [], 0)[0]:
                chunk = os.read(read_fd, 4096)
                if not chunk:
                    break
                data += chunk
            for line in data.decode(errors="replace").splitlines():
                parts = line.split()
                if len(parts) == 3 and parts[0] == "mark":
                    marks.setdefault(parts[1], int(parts[2]) / 1e9 - launched.started)
            if self.site.page_requested is not None:
                marks["requested"] = self.site.page_requested - launched.started
            timing = page_timing(self.site.timing, launched.started_wall)
            if timing:
                marks["response-end"] = timing["responseEnd"]
                marks["dom-loaded"] = timing["domContentLoaded"]
                marks["load-event"] = timing["load"]
            if self.site.paint and self.site.paint.get("origin"):
                marks["first-paint"] = (self.site.paint["origin"] / 1000 - launched.started_wall
                                        + self.site.paint["paint"] / 1000)
            marks["seen"] = loaded - launched.started
            return marks
        finally:
            os.close(read_fd)
            launched.stop()
            log.close()
            shutil.rmtree(home, ignore_errors=True)

    def run_soak(self, mode, driven, limit, argv=None, extra_env=None):
        """One start of the application (or of argv) driven by a soak page
        until the soak is done (or `limit` seconds have gone)."""
        self.check_time()
        home = Path(tempfile.mkdtemp(prefix="lexora-bench-home-"))
        env = self.fresh_env(home)
        self.site.reset(mode)
        self.site.soak_error = None
        self.site.soak = driven
        env.update(extra_env or {})
        log = open(self.logs / f"soak-{mode}-{time.monotonic_ns()}.log", "wb")
        launched = Launched(argv or self.app_argv(), env, log)
        driven.started = launched.started
        driven.launched = launched
        try:
            if not driven.done.wait(limit):
                raise RuntimeError(f"soak {mode}: not done within {limit:.0f} s "
                                   f"(last checkpoint {driven.readings[-1][0] if driven.readings else None}; "
                                   f"log: {log.name})")
            if self.site.soak_error:
                raise RuntimeError(f"soak {mode}: {self.site.soak_error}")
            return driven
        finally:
            self.site.soak = None
            launched.stop()
            log.close()
            shutil.rmtree(home, ignore_errors=True)

    # -- rounds ------------------------------------------------------------

    def alternate(self, variants, runs):
        """Runs each variant once per round, order reversed every other round,
        after one warm-up round whose figures are dropped."""
        results = {name: [] for name, _ in variants}
        for round_index in range(runs + 1):
            order = variants if round_index % 2 == 0 else list(reversed(variants))
            for name, run in order:
                figures = run()
                if round_index > 0:
                    results[name].append(figures)
        return results

    def detect_sandbox(self):
        """The application's web-content sandbox shows as bwrap in its tree;
        its rendering path in its web process's environment."""
        figures = self.run_page("app", "site", "loaded")
        names = figures["names"]
        self.app_software_gl = bool(figures.get("software_gl"))
        return ("on" if "bwrap" in names else "off"), names

    def like_app(self):
        """Arguments and environment that configure the bare window as the
        application configured itself on this machine (its GL path)."""
        if getattr(self, "app_software_gl", False):
            return ["--hardware-acceleration", "never", "--toolkit-gl", "off"], {"WEBKIT_DISABLE_DMABUF_RENDERER": "1"}
        return [], {}


def page_timing(timing, started_wall):
    """Seconds from process start to the page's navigation milestones."""
    if not timing or not timing.get("origin"):
        return None
    base = timing["origin"] / 1000 - started_wall
    return {name: base + (timing.get(name) or 0) / 1000
            for name in ("fetchStart", "responseEnd", "domContentLoaded", "load")}


def read_line(fd, timeout):
    end = time.monotonic() + timeout
    data = b""
    while b"\n" not in data:
        left = end - time.monotonic()
        if left <= 0:
            break
        ready, _, _ = select.select([fd], [], [], left)
        if not ready:
            break
        chunk = os.read(fd, 256)
        if not chunk:
            break
        data += chunk
    return data.decode(errors="replace").strip()


# ---------------------------------------------------------------------------
# Native side (Google Benchmark)
# ---------------------------------------------------------------------------

def run_native(build, runs, timeout):
    program = build / "bench" / "native_bench"
    if not program.exists():
        return None
    out = subprocess.run([str(program), f"--benchmark_repetitions={runs}", "--benchmark_enable_random_interleaving=true",
                          "--benchmark_format=json", "--benchmark_min_time=0.2"],
                         capture_output=True, timeout=timeout, check=True, text=True)
    data = json.loads(out.stdout)
    times = {}
    for entry in data["benchmarks"]:
        if entry.get("run_type") != "iteration":
            continue
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[entry.get("time_unit", "ns")]
        times.setdefault(entry["run_name"], []).append(entry["real_time"] * scale)
    return times


# ---------------------------------------------------------------------------
# Table
# ---------------------------------------------------------------------------

def fmt_time(seconds):
    if seconds >= 1:
        return f"{seconds:.2f} s"
    if seconds >= 10e-3:
        return f"{seconds * 1e3:.0f} ms"
    if seconds >= 1e-3:
        return f"{seconds * 1e3:.2f} ms"
    if seconds >= 1e-6:
        return f"{seconds * 1e6:.2f} µs"
    return f"{seconds * 1e9:.0f} ns"


def fmt_mib(value):
    return f"{value / 2**20:.0f} MiB"


def fmt_rate(value):
    return f"{value:.0f}/s"


class Table:
    def __init__(self):
        self.rows = []

    def section(self, title):
        self.rows.append(("section", title))

    def row(self, name, values, fmt, ratios=(), note=""):
        self.rows.append(("row", name, statistics.median(values), min(values), max(values), fmt,
                          ratios, note, len(values)))

    def text(self):
        lines = []
        header = f"{'':34} {'median':>10} {'min':>10} {'max':>10}  {'n':>2}  ratio, median of the rounds' (target)"
        for row in self.rows:
            if row[0] == "section":
                lines.append("")
                lines.append(row[1])
                lines.append(header)
                continue
            _, name, median, low, high, fmt, ratios, note, n = row
            ratio_text = "   ".join(ratios)
            lines.append(f"  {name:32} {fmt(median):>10} {fmt(low):>10} {fmt(high):>10}  {n:>2}  "
                         f"{ratio_text}{('  ' + note) if note else ''}")
        return "\n".join(lines)


def ratio(r, target, better):
    """'0.97× {} (≤ 1.05 met)': a ratio against its target; better is
    "lower" (at most), "below" (strictly less) or "higher" (at least)."""
    ok = {"lower": r <= target, "below": r < target, "higher": r >= target}[better]
    sign = {"lower": "≤", "below": "<", "higher": "≥"}[better]
    return f"{r:.2f}× {{}} ({sign} {target:g} {'met' if ok else 'MISSED'})"


def judged(bench, what, r, target, better, against):
    """ratio() for one of the bench's targets: the text for its row, also
    kept for the summary of every target at the end of the output."""
    text = ratio(r, target, better).format(against)
    bench.targets.append(f"{what}: {text}")
    return text


def median_of(rs, key):
    return statistics.median(r[key] for r in rs)


def paired(rs, bases, key):
    """The median of the per-round ratios: each round ran the program and its
    baseline back to back, so the drift of the machine divides out."""
    return statistics.median(r[key] / b[key] for r, b in zip(rs, bases))


def section_startup(bench, table):
    """Figures 1 and 2: start-up to page loaded, first paint and memory, from the same runs.
    The bare window runs configured like the application (its GL path); where
    the application took the non-GL path, the bare window with the engine's
    defaults runs too, so that both comparisons are shown."""
    like_args, like_env = bench.like_app()
    variants = [("app", lambda: bench.run_page("app", "site", "loaded")),
                ("bare", lambda: bench.run_page("bare", "site", "loaded", like_args, like_env))]
    if like_args or like_env:
        variants.append(("bare-default", lambda: bench.run_page("bare", "site", "loaded")))
    if bench.chromium:
        variants.append(("chromium", lambda: bench.run_page("chromium", "site", "loaded")))
    else:
        bench.notes.append("chromium not installed: no Chromium --app figures")
    results = bench.alternate(variants, bench.args.runs)
    app, bare, chrome = results["app"], results["bare"], results.get("chromium")
    default = results.get("bare-default")
    bare_name = "bare window, like the app" if default else "bare WebKitGTK window"
    for title, key, fmt, bare_target, chrome_target in (
            ("1. Start-up to page loaded", "startup", fmt_time, 1.00, 1.0),
            ("   Start-up to first contentful paint", "paint", fmt_time, None, None),
            ("2. Memory: PSS of the process tree after load", "pss", fmt_mib, 1.00, 0.45),
            ("   Memory: peak summed RSS of the process tree", "peak_rss", fmt_mib, None, None)):
        if key == "paint" and not all(key in r for rs in results.values() for r in rs):
            missing = sorted(name for name, rs in results.items() if any(key not in r for r in rs))
            bench.notes.append(f"no first-paint figures: no paint timing reported by {', '.join(missing)}")
            continue
        table.section(title)
        ratios = []
        if bare_target:
            what = title.split(": ", 1)[-1].split(". ", 1)[-1].strip()
            ratios.append(judged(bench, what, paired(app, bare, key), bare_target, "lower", bare_name))
            if chrome:
                ratios.append(judged(bench, what, paired(app, chrome, key), chrome_target, "lower", "chromium"))
        else:
            ratios.append(f"{paired(app, bare, key):.2f}× bare")
            if chrome:
                ratios.append(f"{paired(app, chrome, key):.2f}× chromium")
        if default:
            ratios.append(f"{paired(app, default, key):.2f}× bare, engine defaults")
        table.row("application", [r[key] for r in app], fmt, ratios)
        table.row(bare_name, [r[key] for r in bare], fmt)
        if default:
            table.row("bare window, engine defaults", [r[key] for r in default], fmt)
        if chrome:
            table.row("chromium --app", [r[key] for r in chrome], fmt)
    if default:
        bench.notes.append("the application took the non-GL path (software GL only); the bare window "
                           "'like the app' runs with hardware acceleration never, the DMA-BUF "
                           "renderer off and GTK's own GL off for its start, as the application does")
    bench.memory_detail = {name: rs[-1]["processes"] for name, rs in results.items()}
    shared = sum(1 for rs in results.values() for r in rs if r["foreign"])
    if shared:
        bench.notes.append(f"{shared} of {sum(len(rs) for rs in results.values())} memory readings "
                           "were taken while engine processes not started by the bench ran on the "
                           "machine; they share library pages, so those PSS readings are lower than "
                           "alone")
    bench.timeline = {}
    for name, rs in results.items():
        timings = [r["timing"] for r in rs if r.get("timing")]
        if timings:
            bench.timeline[name] = {key: statistics.median(t[key] for t in timings)
                                    for key in timings[0]}
            bench.timeline[name]["reported"] = median_of(rs, "startup")
            paints = [r["paint"] for r in rs if "paint" in r]
            bench.timeline[name]["paint"] = statistics.median(paints) if paints else None


def section_roundtrip(bench, table):
    """Figure 3 from the page: refused invoke calls per second, both ways, and the bare fetch."""
    like_args, like_env = bench.like_app()
    variants = [("scheme", lambda: bench.run_page("app", "roundtrip", "result")),
                ("fetch", lambda: bench.run_page("bare", "roundtrip", "result", like_args, like_env)),
                ("message", lambda: bench.run_page("app", "roundtrip-csp", "result")),
                ("headers", lambda: bench.run_page("bare", "roundtrip-headers", "result", like_args, like_env)),
                ("reply", lambda: bench.run_page("bare", "roundtrip-reply", "result", like_args, like_env)),
                ("bridge-bare", lambda: bench.run_page("bare", "roundtrip-bridge", "result",
                                                       like_args + bench.bridge_script_args(), like_env)),
                ("stub", lambda: bench.run_page("app", "roundtrip-stub", "result")),
                ("stub-bare", lambda: bench.run_page("bare", "roundtrip-stub-bare", "result", like_args, like_env))]
    variants += [("large", lambda: bench.run_page("app", "roundtrip-large", "result")),
                 ("large-reply", lambda: bench.run_page("bare", "roundtrip-large-reply", "result", like_args, like_env))]
    if bench.args.before:
        variants.append(("scheme-before", lambda: bench.run_page("app", "roundtrip", "result", app=bench.args.before)))
        variants.append(("large-before", lambda: bench.run_page("app", "roundtrip-large", "result",
                                                                 app=bench.args.before)))
    results = bench.alternate(variants, bench.args.runs)
    for r in results["scheme"]:
        if r["way"] != "invoke" or r["violations"]:
            raise RuntimeError("the scheme way was not measured through an unblocked bridge")
    for r in results["message"]:
        if r["way"] != "invoke" or not r["violations"]:
            raise RuntimeError("the message way was measured without the scheme blocked")
    for r in results["bridge-bare"]:
        if r["way"] != "invoke" or r["violations"]:
            raise RuntimeError("the bare window's invoke did not go through the bridge's scripts")
    fetch = results["fetch"]
    table.section("3. Bridge round trips from the page (refused invoke calls per second)")
    # The target: the scheme way against a bare fetch that carries the same
    # header fields (the payload in its field, no body).
    table.row("invoke, scheme way", [r["rate"] for r in results["scheme"]], fmt_rate,
              [judged(bench, "scheme round trips", paired(results["scheme"], results["headers"], "rate"), 0.9,
                      "higher", "bare fetch, the bridge's headers"),
               f"{paired(results['scheme'], fetch, 'rate'):.2f}× bare fetch"])
    table.row("invoke, message way (CSP)", [r["rate"] for r in results["message"]], fmt_rate,
              [f"{paired(results['message'], fetch, 'rate'):.2f}× bare fetch"])
    table.row("bare fetch, baseline scheme", [r["rate"] for r in results["fetch"]], fmt_rate)
    table.row("bare fetch, the bridge's headers", [r["rate"] for r in results["headers"]], fmt_rate,
              [f"{paired(results['headers'], fetch, 'rate'):.2f}× bare fetch"])
    table.row("bare fetch, the bridge's exchange", [r["rate"] for r in results["reply"]], fmt_rate,
              [f"{paired(results['reply'], fetch, 'rate'):.2f}× bare fetch",
               f"scheme way {paired(results['scheme'], results['reply'], 'rate'):.2f}× this"])
    # The bridge's own calls (its page scripts, its invoke) in the bare
    # window, answered by the baseline with the bridge's reply: what the
    # page side costs with a real fetch, without the application's engine
    # configuration, main loop or native handler.
    table.row("invoke in the bare window", [r["rate"] for r in results["bridge-bare"]], fmt_rate,
              [f"{paired(results['bridge-bare'], results['reply'], 'rate'):.2f}× the bridge's exchange",
               f"scheme way {paired(results['scheme'], results['bridge-bare'], 'rate'):.2f}× this"])
    # The page's side alone, with a fetch that answers at once: the time per
    # call the bridge's script adds to the bare page's reading of the reply.
    stub, stub_bare = results["stub"], results["stub-bare"]
    table.row("page side alone: invoke", [r["rate"] for r in stub], fmt_rate,
              [f"{statistics.median(1e6 / r['rate'] - 1e6 / b['rate'] for r, b in zip(stub, stub_bare)):.1f} µs "
               "per call more than the bare page"])
    table.row("page side alone: bare page", [r["rate"] for r in stub_bare], fmt_rate)
    if bench.args.before:
        table.row("invoke, scheme way, --before", [r["rate"] for r in results["scheme-before"]], fmt_rate,
                  [f"{paired(results['scheme-before'], fetch, 'rate'):.2f}× bare fetch",
                   f"this build {paired(results['scheme'], results['scheme-before'], 'rate'):.2f}× it"])
    # A payload of 900 KB (JSON text), as the time of one call: the bridge
    # encodes it into its field on each call; the bare fetch carries the
    # same field, encoded once.
    per_call = lambda rs: [1 / r["rate"] for r in rs]  # noqa: E731
    table.section("   900 KB payload, one call (scheme way)")
    table.row("invoke, 900 KB payload", per_call(results["large"]), fmt_time,
              [f"{paired(results['large-reply'], results['large'], 'rate'):.2f}× the bare fetch's time"])
    table.row("bare fetch, the same field", per_call(results["large-reply"]), fmt_time)
    if bench.args.before:
        table.row("invoke, 900 KB payload, --before", per_call(results["large-before"]), fmt_time,
                  [f"this build {paired(results['large-before'], results['large'], 'rate'):.2f}× its time"])


def section_native(bench, table):
    """Figure 3, native side: Google Benchmark repetitions."""
    bench.check_time()
    times = run_native(bench.build, bench.args.runs, timeout=300)
    if times is None:
        bench.notes.append("native_bench not built: no figures for the native side")
        return
    table.section("3. Native side alone (Google Benchmark, time per operation)")
    reference = times.get("BM_LargeReply_1MiB_Reference")
    for name, values in times.items():
        ratios = []
        if name == "BM_HandleRequest_Message":
            ratios.append(judged(bench, "native message way", statistics.median(values) / 2e-6, 1.0, "below",
                                 "of 2 µs"))
        elif name.startswith("BM_HandleRequest"):
            ratios.append(f"{statistics.median(values) / 2e-6:.2f}× of 2 µs")
        elif name == "BM_LargeReply_1MiB" and reference:
            # Repetitions alternate between the benchmarks' runs, so the
            # repetition-wise ratio pairs neighbours in time.
            ratios.append(judged(bench, "1 MiB reply script", statistics.median(v / r for v, r in zip(values, reference)),
                                 0.5, "lower", "byte-by-byte reference"))
        table.row(name.removeprefix("BM_"), values, fmt_time, ratios)


def section_ready(bench, table):
    """Figure 4: process start to Ready, against a GTK program that only reaches activate."""
    variants = [("app", lambda: bench.run_ready("app")),
                ("floor", lambda: bench.run_ready("floor"))]
    results = bench.alternate(variants, bench.args.runs)
    table.section("4. Native start-up: process start to Ready")
    table.row("application", [r["ready"] for r in results["app"]], fmt_time,
              [f"{paired(results['app'], results['floor'], 'ready'):.2f}× floor"])
    table.row("GTK activate floor", [r["ready"] for r in results["floor"]], fmt_time)


# The phases of the application's start-up, each with the mark it ends at; it
# runs from the last earlier mark a run has (process start when none).
BREAKDOWN = (
    ("before main (loading and binding the libraries)", "loaded"),
    ("main to GTK set-up (settings thread, core steps)", "gtk-init"),
    ("GTK set-up (gtk_init: display, settings, modules)", "gtk-init-done"),
    ("application object, menu, groups, the loop's start", "register"),
    ("single-instance registration (session bus)", "register-done"),
    ("registered to Ready (startup, activate)", "ready"),
    ("window made, web context (GL set-up)", "context-done"),
    ("web view made", "view-done"),
    ("scripts, signals, the load asked for", "load"),
    ("the load call (the engine launches its processes)", "load-done"),
    ("the processes start up, the page requested", "requested"),
    ("the request: to the page's response end", "response-end"),
    ("the page: response end to its DOM loaded", "dom-loaded"),
    ("the page: DOM loaded to its load event", "load-event"),
    ("load event to the server (the report's fetch)", "seen"),
)
# Moments beside the sequence, after process start.
BREAKDOWN_MOMENTS = (
    ("the libraries are loaded (main is called)", "loaded"),
    ("the first top-level window is made", "ready"),
    ("the web view is made", "view-done"),
    ("the load is asked for (from, returns)", "load", "load-done"),
    ("the engine starts its first helper process", "spawn"),
    ("the window is realised and mapped (from, to)", "show", "shown"),
    ("the site receives the page's request", "requested"),
    ("the page's response end", "response-end"),
    ("the engine reports the first commit", "committed"),
    ("first contentful paint", "first-paint"),
    ("the page's load event", "load-event"),
)


def section_breakdown(bench, table):
    """Where the application's start-up goes, from the phase probe's marks;
    with --before, alternating with an earlier build, side by side. The bare
    window (configured like the application) runs in the same rounds with the
    probe too, for the timeline of moments."""
    like_args, like_env = bench.like_app()
    variants = [("now", lambda: bench.run_breakdown())]
    if bench.args.before:
        variants.append(("before", lambda: bench.run_breakdown(bench.args.before)))
    variants.append(("bare", lambda: bench.run_breakdown(argv=bench.baseline_argv() + like_args,
                                                         extra_env=like_env)))
    results = bench.alternate(variants, bench.args.runs)
    columns = [("now", results["now"])]
    if bench.args.before:
        columns.append(("before", results["before"]))
    columns.append(("bare", results["bare"]))
    lines = ["Start-up breakdown of the application and of the bare window configured like it (medians "
             "over the runs, ms; each phase from the end of the one before; " +
             ("this build, the --before build and " if bench.args.before else "the application and ") +
             "the bare window in alternating runs; a phase the bare window has no mark for is not seen, "
             "and its next phase runs from the last mark it has):"]
    ends_in_order = [end for _, end in BREAKDOWN]
    for index, (name, end) in enumerate(BREAKDOWN):
        texts = []
        for _, runs in columns:
            spans, ends = [], []
            for r in runs:
                if end not in r:
                    continue
                begin = next((r[mark] for mark in reversed(ends_in_order[:index]) if mark in r), 0.0)
                spans.append(r[end] - begin)
                ends.append(r[end])
            if not spans:
                texts.append(f"{'(not seen)':>21}")
                continue
            texts.append(f"{statistics.median(spans) * 1e3:6.1f} (ends at {statistics.median(ends) * 1e3:4.0f})")
        lines.append(f"  {name:54} " + "   ".join(texts))
    lines.append("  moments (medians, ms after process start; " +
                 ", ".join(name for name, _ in columns) + ", in the same rounds):")
    for name, *keys in BREAKDOWN_MOMENTS:
        texts = []
        for _, runs in columns:
            values = [f"{statistics.median(r[key] for r in runs if key in r) * 1e3:.0f}"
                      for key in keys if any(key in r for r in runs)]
            texts.append(", ".join(values) if values else "(not seen)")
        lines.append(f"    {name:52} {' | '.join(texts)}")
    bench.breakdown = lines


def section_engine(bench, table):
    """What engine settings and the start-up order cost, on the bare window:
    each variant against the bare window as the application configures it."""
    flip = "off" if bench.sandbox == "on" else "on"
    variants = [
        ("bare", [], {}),
        (f"sandbox {flip}", ["--sandbox", flip], {}),
        ("hardware acceleration never", ["--hardware-acceleration", "never"], {}),
        ("DMA-BUF renderer off", [], {"WEBKIT_DISABLE_DMABUF_RENDERER": "1"}),
        ("window shown first", ["--show-first"], {}),
    ]
    runs = [(name, (lambda a=args, e=env: bench.run_page("bare", "site", "loaded", a, e)))
            for name, args, env in variants]
    results = bench.alternate(runs, bench.args.runs)
    base = results["bare"]
    for title, key, fmt in (("Engine settings: start-up to page loaded (bare window)", "startup", fmt_time),
                            ("Engine settings: PSS after load (bare window)", "pss", fmt_mib)):
        table.section(title)
        for name, _, _ in variants:
            ratios = [] if name == "bare" else [f"{paired(results[name], base, key):.2f}× bare"]
            table.row(name, [r[key] for r in results[name]], fmt, ratios)


def section_soak(bench, table):
    """A day of use: growth of the application's own process (and of the
    web process) over navigations, refused calls both ways and reloads."""
    args = bench.args
    lines = ["Soak: growth of private memory (unshared pages), from the reading after the first 100 to the last:"]
    verdicts = []
    # (name, page mode, what --soak-only calls it, per, unit, target for the
    # application's own process, baseline arguments: None for the application)
    runs = [("navigations", "soak-navigations", "navigations", 1000, "per 1,000 navigations", 1.0, None),
            ("calls, scheme way", "soak-calls", "calls", 100000, "per 100,000 calls", 1.0, None),
            ("calls, message way (CSP)", "soak-calls-csp", "calls-csp", 100000, "per 100,000 calls", 1.0, None),
            ("reloads every second", "soak-reload", "reload", 1000, "per 1,000 reloads", None, None),
            # The same navigations, each replacing the history entry: what of
            # the growth comes with the session history's length.
            ("navigations, replacing", "soak-navigations-replace", "navigations-replace", 1000,
             "per 1,000 navigations", None, None)]
    wanted = args.soak_only.split(",")
    like_args, like_env = bench.like_app()
    # The bare window through the same navigations: what the engine alone
    # does with the web process's memory; with --soak-bare-args, again with
    # each set of arguments (one piece of the application's configuration at
    # a time).
    for extra in [""] + args.soak_bare_args:
        runs.append(("navigations, bare window" + (" " + extra if extra else ""), "soak-navigations",
                     "navigations-bare", 1000, "per 1,000 navigations", None, extra.split()))
    runs.append(("navigations, replacing, bare window", "soak-navigations-replace", "navigations-replace-bare", 1000,
                 "per 1,000 navigations", None, []))
    # The same refused calls over the message channel in the bare window,
    # which carries the bridge's page scripts and answers each message as
    # the application answers a refused command: what the engine does with
    # the calls without the application's native side.
    if "calls-csp-bare" in wanted:
        runs.append(("calls, message way (CSP), bare window", "soak-calls-csp", "calls-csp-bare", 100000,
                     "per 100,000 calls", None,
                     ["--fetch-scheme", "--bridge-reply"] + bench.bridge_script_args() +
                     ["--message-reply", "Command plugin:window|start_dragging not allowed by ACL"]))
    chosen = [run for run in runs if run[2] in wanted]
    # --soak-repeat: the chosen soaks that many times, in turn, the order
    # reversed every other time (the machine's drift falls on all of them).
    ordered = []
    for repeat in range(args.soak_repeat):
        ordered += chosen if repeat % 2 == 0 else list(reversed(chosen))
    for name, mode, _, per, unit, target, extra in ordered:
        if mode == "soak-reload":
            driven = soak.Soak("reload", seconds=args.soak_reload_minutes * 60)
        elif mode.startswith("soak-navigations"):
            driven = soak.Soak("navigations", total=args.soak_navigations)
        else:
            driven = soak.Soak("calls", total=args.soak_calls)
        # Generous: a navigation in a second, a hundred calls a second.
        limit = 120.0 + (driven.seconds or 0) * 1.5 + (driven.total or 0) * (1.0 if per == 1000 else 0.01)
        if extra is not None:
            bench.run_soak(mode, driven, limit, bench.baseline_argv() + like_args + extra, like_env)
        else:
            bench.run_soak(mode, driven, limit)
        growth = driven.growth(per)
        if growth is None:
            lines.append(f"  {name:28} too few readings")
            continue
        first, last = growth["from"], growth["to"]
        verdict = ""
        if target is not None:
            met = growth["app"] < target * 2**20
            verdict = f"  (app < {target:g} MiB {unit}: {'met' if met else 'MISSED'})"
            bench.targets.append(f"soak {mode}: growth of the application's own process{verdict}")
            verdicts.append(met)
        lines.append(f"  {name:28} {growth['count']:>7} in {growth['seconds']:6.0f} s: app "
                     f"{first[2] / 2**20:6.1f} -> {last[2] / 2**20:6.1f} MiB ({growth['app'] / 2**20:+.2f} MiB {unit}), "
                     f"web {first[3] / 2**20:6.1f} -> {last[3] / 2**20:6.1f} MiB "
                     f"({growth['web'] / 2**20:+.2f} MiB {unit}){verdict}")
        fitted = driven.fitted(per)
        lines.append(f"    least-squares slope over the readings after the first: app {fitted['app'] / 2**20:+.2f} MiB, "
                     f"web {fitted['web'] / 2**20:+.2f} MiB {unit}")
        if driven.kind == "navigations":
            lows, low_slope = driven.floors(per)
            lines.append(f"    lows of the web process, each 100 navigations: "
                         f"{', '.join(f'{web / 2**20:.0f}' for _, web in lows)} MiB; "
                         f"their slope {low_slope / 2**20:+.2f} MiB {unit}")
        lines.append("    readings (count at seconds: app, web MiB): " + ", ".join(
            f"{r[0]} at {r[1]:.0f}: {r[2] / 2**20:.1f}, {r[3] / 2**20:.1f}" for r in driven.readings))
    if args.soak_reload_minutes < 20:
        lines.append(f"  (the reload soak ran {args.soak_reload_minutes:g} min, not the full 20: "
                     "--soak-reload-minutes)")
    bench.soak_lines = lines


SECTIONS = {"startup": section_startup, "breakdown": section_breakdown, "roundtrip": section_roundtrip,
            "native": section_native, "ready": section_ready, "engine": section_engine, "soak": section_soak}
DEFAULT_SECTIONS = "startup,breakdown,roundtrip,native,ready"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True)
    parser.add_argument("--site", required=True, help="directory of the sample site")
    parser.add_argument("--url", required=True, help="the URL the application was built against")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--sandbox", default="auto", choices=["auto", "on", "off"])
    parser.add_argument("--timeout", type=float, default=30.0, help="seconds per run")
    parser.add_argument("--settle", type=float, default=2.0,
                        help="seconds between load and the memory reading")
    parser.add_argument("--max-minutes", type=float, default=25.0)
    parser.add_argument("--no-chromium", action="store_true")
    parser.add_argument("--only", default=DEFAULT_SECTIONS,
                        help=f"sections, of {','.join(SECTIONS)}")
    parser.add_argument("--app", help="another build of the application to measure (built against the same URL)")
    parser.add_argument("--before", help="an earlier build of the application (built against the same URL): "
                        "the breakdown and the scheme round trips alternate with it")
    parser.add_argument("--floor-args", default="", help="arguments for activate_floor")
    parser.add_argument("--soak-navigations", type=int, default=2000)
    parser.add_argument("--soak-only", default="navigations,navigations-bare,calls,calls-csp,reload",
                        help="the soaks to run, of navigations,calls,calls-csp,reload,navigations-bare,"
                        "navigations-replace,navigations-replace-bare,calls-csp-bare")
    parser.add_argument("--soak-calls", type=int, default=200000, help="refused calls each way")
    parser.add_argument("--soak-reload-minutes", type=float, default=20.0)
    parser.add_argument("--soak-bare-args", action="append", default=[],
                        help="baseline arguments for one more bare-window navigation soak (may repeat)")
    parser.add_argument("--soak-repeat", type=int, default=1, help="runs of each chosen soak, in turn")
    args = parser.parse_args()
    args.floor_args = args.floor_args.split()
    only = [name for name in SECTIONS if name in args.only.split(",")]

    bench = Bench(args)
    host, port = args.url.split("//")[1].rstrip("/").split(":")
    server = Server((host, int(port)), make_handler(bench.site), bench.site.site_dir, bench.logs)
    threading.Thread(target=server.serve_forever, daemon=True).start()

    table = Table()
    started = time.monotonic()
    failed = False
    try:
        if bench.sandbox == "auto":
            bench.sandbox, names = bench.detect_sandbox()
            bench.notes.append(f"web-content sandbox of the application: {bench.sandbox} "
                               f"(its process tree: {', '.join(names)}); the bare baseline uses the same")
        else:
            bench.notes.append(f"web-content sandbox of the bare baseline: {bench.sandbox} (given)")
        for name in only:
            try:
                SECTIONS[name](bench, table)
            except (RuntimeError, subprocess.SubprocessError) as error:
                failed = True
                bench.notes.append(f"{name}: no figures: {error}")
    except Deadline:
        failed = True
        bench.notes.append(f"stopped at the time limit of {args.max_minutes:g} min; figures are partial")
    except RuntimeError as error:
        failed = True
        bench.notes.append(f"no figures: {error}")
    finally:
        server.shutdown()

    print(table.text().lstrip("\n"))
    print()
    for note in bench.notes:
        print(f"note: {note}")
    if getattr(bench, "timeline", None):
        print("Start-up timeline (medians, ms after process start; the page's navigation timing):")
        print(f"  {'':22} {'fetch start':>12} {'response end':>13} {'DOM loaded':>11} "
              f"{'first paint':>12} {'load event':>11} {'seen by server':>15}")
        for name, t in bench.timeline.items():
            paint = f"{t['paint'] * 1e3:12.0f}" if t.get("paint") is not None else f"{'-':>12}"
            print(f"  {name:22} {t['fetchStart'] * 1e3:12.0f} {t['responseEnd'] * 1e3:13.0f} "
                  f"{t['domContentLoaded'] * 1e3:11.0f} {paint} {t['load'] * 1e3:11.0f} "
                  f"{t['reported'] * 1e3:15.0f}")
    for line in getattr(bench, "breakdown", []):
        print(line)
    for line in getattr(bench, "soak_lines", []):
        print(line)
    if getattr(bench, "memory_detail", None):
        print("PSS by process (last round):")
        for name, processes in bench.memory_detail.items():
            parts = ", ".join(f"{pname} {fmt_mib(pss)}" for _, pname, pss, _ in
                              sorted(processes, key=lambda p: -p[2]) if pss >= 2**20)
            print(f"  {name}: {parts}")
    if bench.targets:
        print("Targets (each as judged above):")
        for line in bench.targets:
            print(f"  {line}")
    print(f"runs per figure: {args.runs} (after one warm-up round); "
          f"took {time.monotonic() - started:.0f} s; logs in {bench.logs}")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
