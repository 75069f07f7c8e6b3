"""The soak of bench/run (section "soak"): a day of use in a few minutes.

The application runs on the bench's site while a page drives it: navigations
between pages of the sample site, refused invoke calls over the request
scheme and over the message channel, and a page that reloads itself every
second. At checkpoints the page asks the server to go on; the server first
reads the memory of the application's own process and of the engine's web
process (their private, unshared pages: what another process on the machine
cannot change), so that every reading is taken at a known count. Growth is
the change from the reading after the first 100 (navigations, calls,
reloads) to the last, per 1,000 navigations, per 100,000 calls and per 1,000
reloads."""

import json
import threading
import time
from pathlib import Path

# Injected into the site's HTML documents in the navigation and reload modes,
# after the load reporter: once the page's load has come it reports its
# count and, when the server says so, goes on. Navigation goes between the
# sample site's course page and its sections, a new document (a new address)
# every time, each a new entry of the session history (location.assign) or,
# in the "replace" variant, taking the place of the current entry
# (location.replace), so that the history stays one entry long; reloading
# reloads the same address after a second.
DRIVER = (b"<script>addEventListener('load',function(){"
          b"var mode=%s;"
          b"var n=mode==='reload'?+(sessionStorage.getItem('benchSoak')||0):"
          b"+(new URLSearchParams(location.search).get('soak')||0);"
          b"fetch('/__bench/soak',{method:'POST',body:JSON.stringify({kind:mode,count:n})})"
          b".then(function(r){return r.json();}).then(function(a){if(!a.next)return;"
          b"if(mode==='reload'){sessionStorage.setItem('benchSoak',String(n+1));"
          b"setTimeout(function(){location.reload();},1000);}"
          b"else{location.%s('/index.html?soak='+(n+1)+['#courses','#lecture','#assignment',''][n%%4]);}});"
          b"});</script>")

# Navigations are read every 25, so that the least-squares line of a short
# run has points enough between the waves of the engine's collections.
CHECKPOINT_EVERY = {"navigations": 25, "calls": 10000, "reload": 30}


def private_bytes(pid):
    """Private_Clean + Private_Dirty of the process (its unshared pages)."""
    total = 0
    try:
        for line in Path(f"/proc/{pid}/smaps_rollup").read_text().splitlines():
            if line.startswith(("Private_Clean:", "Private_Dirty:")):
                total += int(line.split()[1]) * 1024
    except OSError:
        pass
    return total


class Soak:
    """One driven run: the checkpoints the page reached and the readings there."""

    def __init__(self, kind, total=None, seconds=None):
        self.kind = kind
        self.total = total
        self.seconds = seconds
        self.readings = []  # (count, seconds since start, app bytes, web bytes)
        self.started = time.monotonic()
        self.launched = None
        self.done = threading.Event()

    def checkpoint(self, count, tree_of, name_of):
        """Called from the server for each report; returns whether to go on."""
        elapsed = time.monotonic() - self.started
        finished = (self.total is not None and count >= self.total) or \
                   (self.seconds is not None and elapsed >= self.seconds)
        every = CHECKPOINT_EVERY[self.kind]
        if self.launched and (count == 100 or count % every == 0 or finished):
            root = self.launched.process.pid
            web = [pid for pid in tree_of(root) if name_of(pid) == "WebKitWebProces"]
            self.readings.append((count, elapsed, private_bytes(root), sum(private_bytes(p) for p in web)))
        if finished:
            self.done.set()
        return not finished

    def growth(self, per):
        """Growth of the application's and the web process's private memory
        per `per` counts, from the reading at 100 (or the first after it; for
        reloads, which come one a second, at 30) to the last."""
        first = 30 if self.kind == "reload" else 100
        start = next((r for r in self.readings if r[0] >= first), None)
        end = self.readings[-1] if self.readings else None
        if not start or not end or end[0] <= start[0]:
            return None
        span = end[0] - start[0]
        return {"app": (end[2] - start[2]) / span * per, "web": (end[3] - start[3]) / span * per,
                "from": start, "to": end, "count": end[0], "seconds": end[1]}


    def fitted(self, per):
        """The least-squares slope of both processes' readings from the one at
        100 (30 for reloads) on, per `per` counts: less swayed than the two
        end points by memory that a collector frees in waves."""
        first = 30 if self.kind == "reload" else 100
        points = [r for r in self.readings if r[0] >= first]
        return {"app": least_squares_slope([(r[0], r[2]) for r in points]) * per,
                "web": least_squares_slope([(r[0], r[3]) for r in points]) * per}

    def floors(self, per, block=100):
        """The lowest web-process reading of each block of `block` counts
        after the first (what is left between the collector's waves), and
        the least-squares slope through those lows per `per` counts: memory
        that is only waiting for a collection rises and falls, memory that is
        kept raises the lows."""
        first = 30 if self.kind == "reload" else 100
        lows = {}
        for count, _, _, web in self.readings:
            if count <= first:
                continue
            index = (count - 1) // block
            if index not in lows or web < lows[index][1]:
                lows[index] = (count, web)
        points = [lows[index] for index in sorted(lows)]
        return points, least_squares_slope(points) * per


def least_squares_slope(points):
    """The slope of the least-squares line through (x, y) points; 0 with
    fewer than two."""
    if len(points) < 2:
        return 0.0
    mean_x = sum(x for x, _ in points) / len(points)
    mean_y = sum(y for _, y in points) / len(points)
    spread = sum((x - mean_x) ** 2 for x, _ in points) or 1.0
    return sum((x - mean_x) * (y - mean_y) for x, y in points) / spread


def driver(kind, history="assign"):
    """The driver script for the site's documents in that kind of soak;
    navigations add a history entry each ("assign") or replace it ("replace")."""
    return DRIVER % (json.dumps(kind).encode(), history.encode())

