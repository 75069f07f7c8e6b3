"""Pieces of an end-to-end run: a test CA and the site's certificate, the CA
trusted through a private bind mount over the system bundle, an X server with
a window manager, the sample site's server, the application itself, and the
results the test pages report.

A run lives in private mount and network namespaces (see enter_namespaces):
the bundle mount and the site's port are seen by this run's processes only,
so runs go in parallel and the machine is left as it was."""

import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SITE = os.path.join(HERE, "site")
SYSTEM_BUNDLE = "/etc/ssl/certs/ca-certificates.crt"
PRODUCT_NAME = "Ovrel Lexora LMS"
INSIDE = "LEXORA_E2E_INSIDE"
SKIP = 77


class Failure(Exception):
    pass


def log(text):
    print(text, flush=True)


def enter_namespaces(display, timeout):
    """Runs this script again inside private namespaces and a session bus of
    its own; returns its exit status. The caller stays outside."""
    if os.environ.get(INSIDE) == "1":
        return None
    if os.geteuid() != 0:
        log("skipped: the end-to-end tests need root for their private mount and network namespaces")
        return SKIP
    for tool in ("unshare", "dbus-run-session", "Xvfb", "openbox", "xdotool", "wmctrl", "openssl"):
        if not shutil.which(tool):
            raise Failure("missing tool: " + tool)
    environment = dict(os.environ)
    environment[INSIDE] = "1"
    environment["DISPLAY"] = ":%d" % display
    # A PID namespace too: when the run ends or is killed, everything it
    # started ends with it.
    command = ["unshare", "--mount", "--net", "--pid", "--fork", "--kill-child", "--mount-proc", "--propagation", "private", "--",
               "dbus-run-session", "--", sys.executable] + sys.argv
    process = subprocess.Popen(command, env=environment, start_new_session=True)
    try:
        return process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        log("FAIL: the run took longer than %d s" % timeout)
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
        return 1


def run(command, **options):
    return subprocess.run(command, check=True, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **options)


def loopback_up():
    run(["ip", "link", "set", "lo", "up"])


class TestCertificates:
    """A CA made for this run and a certificate for localhost and the
    loopback addresses signed by it."""

    def __init__(self, directory):
        self.directory = directory
        self.ca = os.path.join(directory, "ca.pem")
        self.cert = os.path.join(directory, "site.pem")
        self.key = os.path.join(directory, "site.key")
        ca_key = os.path.join(directory, "ca.key")
        request = os.path.join(directory, "site.csr")
        extensions = os.path.join(directory, "site.ext")
        with open(extensions, "w", encoding="utf-8") as out:
            out.write("basicConstraints=CA:FALSE\n"
                      "keyUsage=digitalSignature,keyEncipherment\n"
                      "extendedKeyUsage=serverAuth\n"
                      "subjectAltName=DNS:localhost,IP:127.0.0.1,IP:::1\n")
        run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", ca_key, "-out", self.ca,
             "-days", "2", "-subj", "/CN=Lexora e2e test CA",
             "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"])
        run(["openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", self.key, "-out", request,
             "-subj", "/CN=localhost"])
        run(["openssl", "x509", "-req", "-in", request, "-CA", self.ca, "-CAkey", ca_key, "-CAcreateserial",
             "-out", self.cert, "-days", "2", "-extfile", extensions])

    def untrusted(self):
        """A certificate for localhost that no trusted CA signed (its own
        self-signed one): what a site behind an intercepting proxy shows."""
        cert = os.path.join(self.directory, "untrusted.pem")
        key = os.path.join(self.directory, "untrusted.key")
        if not os.path.exists(cert):
            run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                 "-days", "2", "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1,IP:::1"])
        return cert, key

    def trust(self):
        """Puts a bundle of the system's CAs plus the test CA over the system
        bundle, for this mount namespace only: the engine's TLS checks stay
        as they are and find the test CA where they find every CA."""
        bundle = os.path.join(self.directory, "bundle.crt")
        with open(bundle, "w", encoding="utf-8") as out:
            with open(SYSTEM_BUNDLE, encoding="utf-8") as system:
                out.write(system.read())
            with open(self.ca, encoding="utf-8") as ca:
                out.write("\n" + ca.read())
        run(["mount", "--bind", bundle, SYSTEM_BUNDLE])


class Processes:
    """Everything a run starts, stopped at the end in reverse order."""

    def __init__(self):
        self.started = []

    def start(self, name, command, **options):
        process = subprocess.Popen(command, start_new_session=True, **options)
        self.started.append((name, process))
        return process

    def stop(self, process, grace=5):
        if process.poll() is None:
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                process.wait(timeout=grace)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()

    def stop_all(self):
        for _, process in reversed(self.started):
            self.stop(process)


def wait_until(what, check, timeout, interval=0.1):
    deadline = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(interval)


def processes_below(pid):
    """Every process descended from pid (the engine's helper processes and
    their sandbox), as a map of pid to process name."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry, encoding="utf-8", errors="replace") as source:
                stat = source.read()
            name = stat[stat.index("(") + 1:stat.rindex(")")]
            parent = int(stat[stat.rindex(")") + 2:].split()[1])
        except (OSError, ValueError, IndexError):
            continue
        children.setdefault(parent, []).append((int(entry), name))
    found, queue = {}, [pid]
    while queue:
        for child, name in children.get(queue.pop(), []):
            if child not in found:
                found[child] = name
                queue.append(child)
    return found


class Results:
    """The lines the site's server appended: requests and page reports."""

    def __init__(self, path):
        self.path = path
        open(path, "w", encoding="utf-8").close()

    def clear(self):
        open(self.path, "w", encoding="utf-8").close()

    def entries(self):
        with open(self.path, encoding="utf-8") as source:
            return [json.loads(line) for line in source if line.strip()]

    def reports(self):
        return [entry["report"] for entry in self.entries() if "report" in entry]

    def requested(self, path):
        return any(entry.get("request") == path for entry in self.entries())

    def report(self, name, timeout=20):
        """The first report named name."""
        def find():
            for report in self.reports():
                if report.get("name") == name:
                    return report
            return None
        return wait_until("the page's report '%s'" % name, find, timeout)


class Run:
    """One run: temporary home, certificates, display, site and application."""

    def __init__(self, binary, display, start_page, port=8443, screen="1920x1080", tools=None):
        self.binary = binary
        self.screen = screen
        self.tools = tools
        self.certificates = None
        self.site = None
        self.display = display
        self.port = port
        self.start_page = start_page
        self.temp = tempfile.mkdtemp(prefix="lexora-e2e-")
        self.home = os.path.join(self.temp, "home")
        for sub in ("", "data", "cache", "config", "runtime"):
            os.makedirs(os.path.join(self.home, sub), exist_ok=True)
        os.chmod(os.path.join(self.home, "runtime"), 0o700)
        self.processes = Processes()
        self.results = Results(os.path.join(self.temp, "results.jsonl"))
        self.app = None
        # Whether the application offers its accessibility tree (to accessible.py).
        self.accessibility = False
        self.app_log = os.path.join(self.temp, "app.log")

    def environment(self):
        environment = dict(os.environ)
        environment.update({
            "HOME": self.home,
            "XDG_DATA_HOME": os.path.join(self.home, "data"),
            "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
            "XDG_RUNTIME_DIR": os.path.join(self.home, "runtime"),
            "DISPLAY": ":%d" % self.display,
            "NO_AT_BRIDGE": "1",
            "GTK_A11Y": "none",
        })
        if self.accessibility:
            del environment["NO_AT_BRIDGE"]
            del environment["GTK_A11Y"]
        return environment

    def __enter__(self):
        try:
            loopback_up()
            self.certificates = TestCertificates(self.temp)
            self.certificates.trust()
            self.start_display()
            self.start_site()
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def __exit__(self, *exception):
        self.processes.stop_all()
        if exception[0] is not None or os.environ.get('LEXORA_E2E_DUMP'):
            self.dump()
        shutil.rmtree(self.temp, ignore_errors=True)
        return False

    def dump(self):
        for name in ("app.log", "server.log", "openbox.log"):
            path = os.path.join(self.temp, name)
            if os.path.exists(path):
                with open(path, encoding="utf-8", errors="replace") as source:
                    text = source.read()
                log("---- %s (last 4000 characters)\n%s" % (name, text[-4000:]))
        try:
            log("---- reports\n" + "\n".join(json.dumps(report) for report in self.results.reports()))
        except (OSError, ValueError):
            pass

    def start_display(self):
        if os.path.exists("/tmp/.X%d-lock" % self.display):
            raise Failure("display :%d is in use by another X server" % self.display)
        # The server writes its display number to the pipe once it accepts
        # clients.
        ready, announce = os.pipe()
        # -noreset: by default the server starts over when its last client
        # leaves; the window manager's check (wmctrl) can be that client
        # before the window manager itself has connected, and the window
        # manager's connection then fails while the server starts over.
        self.processes.start("Xvfb", ["Xvfb", ":%d" % self.display, "-screen", "0", self.screen + "x24", "-nolisten", "tcp",
                                      "-noreset", "-displayfd", str(announce)],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(announce,))
        os.close(announce)
        with os.fdopen(ready) as source:
            if not source.readline().strip():
                raise Failure("the X server :%d did not start" % self.display)
        environment = self.environment()
        wm_log = open(os.path.join(self.temp, "openbox.log"), "a", encoding="utf-8")

        def window_manager_ready():
            return subprocess.run(["wmctrl", "-m"], env=environment, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL).returncode == 0

        # A window manager that could not take over the display is started again.
        for attempt in range(3):
            openbox = self.processes.start("openbox", ["openbox", "--sm-disable"], env=environment,
                                           stdout=wm_log, stderr=subprocess.STDOUT)
            wait_until("the window manager", lambda: window_manager_ready() or openbox.poll() is not None, 30)
            if window_manager_ready():
                return
            log("the window manager ended early (status %s); starting it again" % openbox.returncode)
        raise Failure("the window manager did not start")

    def start_site(self, untrusted=False):
        """Serves the site; with untrusted, under a certificate no trusted CA signed."""
        ready = os.path.join(self.temp, "server.ready")
        if os.path.exists(ready):
            os.remove(ready)
        cert, key = self.certificates.untrusted() if untrusted else (self.certificates.cert, self.certificates.key)
        command = [sys.executable, os.path.join(HERE, "server.py"), "--site", SITE, "--port", str(self.port),
                   "--cert", cert, "--key", key, "--results", self.results.path,
                   "--log", os.path.join(self.temp, "server.log"), "--ready", ready]
        if self.start_page:
            command += ["--start", self.start_page]
        self.site = self.processes.start("server", command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until("the site's server", lambda: os.path.exists(ready), 15)

    def start_accessibility_bus(self):
        """The accessibility bus and its registry running before the
        application, as a desktop session with a screen reader has them: the
        session bus starts the bus on the first request for its address, and
        a listener for every object, window and focus event (what a screen
        reader registers) starts the registry."""
        address = self.x(["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
                          "--method", "org.a11y.Bus.GetAddress"]).stdout.strip()
        listener = ("import gi\ngi.require_version('Atspi', '2.0')\nfrom gi.repository import Atspi\n"
                    "listener = Atspi.EventListener.new(lambda event: None)\n"
                    "for kind in ('object:', 'window:', 'focus:', 'document:'):\n    listener.register(kind)\n"
                    "print('listening', flush=True)\nAtspi.event_main()\n")
        ready = os.path.join(self.temp, "screen-reader.log")
        with open(ready, "w", encoding="utf-8") as out:
            self.processes.start("screen reader", ["/usr/bin/python3", "-c", listener], env=self.environment(),
                                 stdout=out, stderr=subprocess.STDOUT)

        def listening():
            with open(ready, encoding="utf-8") as source:
                return "listening" in source.read()
        wait_until("the screen reader's listener", listening, 15)
        return address

    def stop_site(self):
        """Stops the site's server: its port refuses connections."""
        if self.site is not None:
            self.processes.stop(self.site)
            self.site = None

    def tool(self, name):
        """A test tool built beside the cases (--tools)."""
        if not self.tools or not os.path.exists(os.path.join(self.tools, name)):
            raise Failure("the test tool %s was not found (--tools)" % name)
        return os.path.join(self.tools, name)

    # The application.
    def launch(self, log=None, extra_environment=None):
        """Starts the application, its output going to the run's log or to the file `log`;
        `extra_environment` is added to its environment (a name given None is taken out)."""
        out = open(log or self.app_log, "a", encoding="utf-8")
        environment = self.environment()
        for name, value in (extra_environment or {}).items():
            if value is None:
                environment.pop(name, None)
            else:
                environment[name] = value
        self.app = self.processes.start("app", [self.binary], env=environment, stdout=out,
                                        stderr=subprocess.STDOUT)
        return self.app

    def cardinals(self, window, name):
        """The 32-bit cardinal values of an X property (of the root window when window is None)."""
        command = (["xprop", "-notype", "-f", name, "32c", " = $0+\n"] + (["-root"] if window is None else ["-id", window])
                   + [name])
        out = self.x(command, check=False).stdout
        if "=" not in out:
            return []
        return [int(value) for value in out.split("=", 1)[1].replace(",", " ").split()]

    def panel(self, height):
        """A panel along the top of the screen: a small window that reserves
        `height` pixels with a _NET_WM_STRUT, as desktop panels do; returns
        the work area (x, y, width, height) the window manager then reports."""
        width = int(self.screen.split("x")[0])
        self.processes.start("panel", ["xclock", "-geometry", "%dx%d+0+0" % (width, height), "-name", "lexora-panel"],
                             env=self.environment(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        panel = wait_until("the panel", lambda: self.x(["xdotool", "search", "--classname", "^lexora-panel$"],
                                                       check=False).stdout.split(), 15)[0]
        self.x(["xprop", "-id", panel, "-f", "_NET_WM_STRUT_PARTIAL", "32c", "-set", "_NET_WM_STRUT_PARTIAL",
                "0,0,%d,0,0,0,0,0,0,%d,0,0" % (height, width - 1)])
        self.x(["xprop", "-id", panel, "-f", "_NET_WM_STRUT", "32c", "-set", "_NET_WM_STRUT", "0,0,%d,0" % height])
        return list(wait_until("the work area without the panel",
                                lambda: (self.cardinals(None, "_NET_WORKAREA")[:4]
                                         if self.cardinals(None, "_NET_WORKAREA")[1:2] == [height] else None), 10))

    def wait_exit(self, timeout=15):
        try:
            return self.app.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the application did not exit within %d s" % timeout)

    def window(self, timeout=20):
        """The X id of the application's window (the one with the product name)."""
        def find():
            result = self.x(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % PRODUCT_NAME], check=False)
            ids = result.stdout.split()
            return ids[-1] if ids else None
        return wait_until("the application's window", find, timeout)

    def x(self, command, check=True):
        return subprocess.run(command, env=self.environment(), check=check, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True)

    def focus(self, window, timeout=10):
        """Activates and focuses the window, asking again until the window
        manager reports it active: a key sent before would go elsewhere."""
        deadline = time.monotonic() + timeout
        while True:
            self.x(["xdotool", "windowactivate", "--sync", window], check=False)
            active = self.x(["xdotool", "getactivewindow"], check=False).stdout.strip()
            if active == str(int(window)) or time.monotonic() > deadline:
                break
            time.sleep(0.1)
        self.x(["xdotool", "windowfocus", "--sync", window], check=False)

    def key(self, window, keys):
        self.focus(window)
        self.x(["xdotool", "key", "--clearmodifiers", keys])

    def click(self, window, x, y, button=1, repeat=1):
        """A click (or `repeat` quick clicks) at (x, y) of the web view, whose top-left is reported by the page."""
        self.x(["xdotool", "mousemove", "--window", window, str(x), str(y)])
        self.x(["xdotool", "click", "--repeat", str(repeat), "--delay", "60", str(button)])

    def clipboard_taken_at(self):
        """The X server time at which the clipboard's owner took it (None
        when nothing owns it): each copy takes it again."""
        result = self.x([self.tool("e2e_clipboard_text"), "--timestamp"], check=False)
        return result.stdout.strip() if result.returncode == 0 else None

    def page_text(self, window, timeout=5):
        """What the page shows, as text: the engine selects all of it and
        copies it (the Edit menu's shortcuts), and the clipboard is read once
        the copy has taken it (on a busy machine that can take a while; what
        was copied before is never read instead). Empty when nothing was
        copied within timeout seconds."""
        before = self.clipboard_taken_at()
        self.key(window, "ctrl+a")
        self.key(window, "ctrl+c")
        deadline = time.monotonic() + timeout
        while self.clipboard_taken_at() in (before, None):
            if time.monotonic() > deadline:
                return ""
            time.sleep(0.1)
        return self.clipboard_text()

    def clipboard_text(self):
        """The clipboard's text; empty when it holds none."""
        result = self.x([self.tool("e2e_clipboard_text")], check=False)
        return result.stdout if result.returncode == 0 else ""

    def screenshot(self, path):
        self.x(["import", "-window", "root", path])

    def window_titles(self):
        """The titles of the managed windows; empty when a window went away
        while they were read (wmctrl then fails), so a waiting caller reads again."""
        listed = self.x(["wmctrl", "-l"], check=False)
        if listed.returncode != 0:
            return []
        return [line.split(None, 3)[3] if len(line.split(None, 3)) > 3 else "" for line in listed.stdout.splitlines()]


def check(condition, text):
    if not condition:
        raise Failure(text)
    log("ok: " + text)


def main(cases, timeout, screens=None, add_options=None, prepare=None):
    """The command line of a runner: `--list` prints the names of `cases`
    (name: (start page, function of the run)), one per line, for the build
    to register one test each; otherwise the case of `--case` runs in private
    namespaces (see enter_namespaces) and the exit status says how it went.

    `timeout` is the default of --timeout, the seconds a run may take;
    `screens` gives the cases that need a screen other than 1920x1080;
    `add_options(parser)` adds the runner's own options; inside the
    namespaces, `prepare(options, start, case)` may give another start page
    and case function for those options, and a site directory served in place
    of the sample site (removed when the run ends), as (start, case, site)."""
    global SITE
    if sys.argv[1:] == ["--list"]:
        print("\n".join(cases))
        return 0
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--case", required=True, choices=sorted(cases))
    parser.add_argument("--display", type=int, required=True)
    parser.add_argument("--timeout", type=int, default=timeout)
    parser.add_argument("--tools", help="the directory of the test tools (e2e_clipboard_text, e2e_page_probe.so)")
    if add_options:
        add_options(parser)
    options = parser.parse_args()

    status = enter_namespaces(options.display, options.timeout)
    if status is not None:
        return status
    start, case = cases[options.case]
    site = None
    if prepare:
        start, case, site = prepare(options, start, case)
    if site:
        SITE = site
    try:
        tools = os.path.abspath(options.tools) if options.tools else None
        with Run(os.path.abspath(options.binary), options.display, start,
                 screen=(screens or {}).get(options.case, "1920x1080"), tools=tools) as run:
            case(run)
    except Failure as failure:
        log("FAIL: %s" % failure)
        return 1
    finally:
        if site:
            shutil.rmtree(site, ignore_errors=True)
    log("PASS: %s" % options.case)
    return 0


def fake_desktop_handler(run, name, schemes):
    """A desktop application of the test's own, in the run's XDG directories,
    the default handler for each of `schemes`: it writes down each address it
    is handed. Returns a function giving those addresses in order."""
    handled = os.path.join(run.temp, name + "-handled.txt")
    handler = os.path.join(run.temp, name + ".sh")
    with open(handler, "w", encoding="utf-8") as script:
        script.write('#!/bin/sh\nprintf "%%s\\n" "$1" >> %s\n' % handled)
    os.chmod(handler, 0o755)
    applications = os.path.join(run.home, "data", "applications")
    os.makedirs(applications, exist_ok=True)
    entry_name = "lexora-test-%s.desktop" % name
    with open(os.path.join(applications, entry_name), "w", encoding="utf-8") as entry:
        entry.write("[Desktop Entry]\nType=Application\nName=Test %s\nExec=%s %%u\nMimeType=%s\nNoDisplay=true\n"
                    % (name, handler, "".join("x-scheme-handler/%s;" % scheme for scheme in schemes)))
    defaults = os.path.join(run.home, "config", "mimeapps.list")
    first = not os.path.exists(defaults)
    with open(defaults, "a", encoding="utf-8") as listing:
        if first:
            listing.write("[Default Applications]\n")
        for scheme in schemes:
            listing.write("x-scheme-handler/%s=%s\n" % (scheme, entry_name))

    def addresses():
        if not os.path.exists(handled):
            return []
        with open(handled, encoding="utf-8") as source:
            return source.read().split()
    return addresses
