#!/usr/bin/env python3
"""The sample LMS site's server: static files from the site directory over
HTTPS (or plain HTTP on loopback), a generated lecture sound, files sent as
attachments (a ZIP archive and an HTML page), a page that takes five seconds
(/slow), and /report, where test pages post what they observed. The wire
names of HTML and script files ("__WIRE_<Name>__") are filled in as they are
served.

Every report is appended to the results file as one JSON line, so that the
test runner can wait for it."""

import argparse
import http.server
import io
import json
import math
import os
import socket
import ssl
import struct
import sys
import threading
import time
import urllib.parse
import wave

# Beside this file, also when another program loads it from its path.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wire_names  # noqa: E402


def lecture_sound(seconds=30, rate=8000):
    """A quiet tone, long enough for a page to see it playing."""
    frames = io.BytesIO()
    with wave.open(frames, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        samples = bytearray()
        for index in range(seconds * rate):
            value = int(1200 * math.sin(2 * math.pi * 440 * index / rate))
            samples += struct.pack("<h", value)
        out.writeframes(bytes(samples))
    return frames.getvalue()



def handout_pdf():
    """A valid one-page PDF with a line of text (objects, cross-reference table, trailer)."""
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>",
               b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
               b"/Resources << /Font << /F1 5 0 R >> >> >>",
               None,
               b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"]
    stream = b"BT /F1 24 Tf 72 700 Td (Lab handout) Tj ET"
    objects[3] = b"<< /Length %d >>\nstream\n%s\nendstream" % (len(stream), stream)
    out = b"%PDF-1.4\n"
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n%s\nendobj\n" % (number, body)
    table = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, table)
    return out

class Handler(http.server.SimpleHTTPRequestHandler):
    server_version = "LexoraSampleSite/1"
    sound = None
    lock = threading.Lock()
    # What pages kept on the server (POST /keep/NAME), by path.
    kept = {}

    def __init__(self, request, client_address, server):
        super().__init__(request, client_address, server, directory=server.site_root)

    def log_message(self, format, *args):
        if self.server.log:
            self.server.log.write("%s %s\n" % (self.address_string(), format % args))
            self.server.log.flush()

    def end_headers(self):
        # Not for the history case's pages: the engine keeps no HTTPS page
        # sent with no-store in a back/forward cache, and that case shows
        # that no such cache keeps them.
        if not urllib.parse.urlsplit(self.path).path.startswith("/cases/history-"):
            self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def record(self, entry):
        with Handler.lock:
            with open(self.server.results, "a", encoding="utf-8") as out:
                out.write(json.dumps(entry) + "\n")

    def redirect(self, location):
        self.send_response(302)
        self.send_header("Location", location)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_GET(self):
        parts = urllib.parse.urlsplit(self.path)
        path = parts.path
        self.record({"request": path})
        if path == "/" and self.server.start:
            self.redirect(self.server.start)
            return
        if path == "/redirect":
            # A redirect to a path of this server (?to=/path).
            target = urllib.parse.parse_qs(parts.query).get("to", ["/"])[0]
            self.redirect(target if target.startswith("/") else "/")
            return
        if path.startswith("/keep/"):
            # What a page kept here (POST /keep/NAME), for a page of any
            # origin to read back: a site's own server, in a test.
            with Handler.lock:
                kept = Handler.kept.get(path)
            if kept is None:
                self.send_error(404)
            else:
                self.send_bytes(kept, "text/plain")
            return
        if path == "/slow":
            # A page that takes long to come: a navigation to it can be stopped.
            time.sleep(5)
            self.send_bytes(b"<!doctype html><title>Slow</title><p>Slow page</p>", "text/html")
            return
        if path == "/media/lecture.wav":
            if Handler.sound is None:
                Handler.sound = lecture_sound()
            self.send_bytes(Handler.sound, "audio/wav")
            return
        if path == "/files/syllabus.zip":
            # An empty ZIP archive, sent as an attachment.
            body = b"PK\x05\x06" + b"\x00" * 18
            self.send_response(200)
            self.send_header("Content-Type", "application/zip")
            self.send_header("Content-Disposition", 'attachment; filename="syllabus.zip"')
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        if path == "/files/handout.pdf":
            # A one-page PDF document, shown inline.
            self.send_bytes(handout_pdf(), "application/pdf")
            return
        if path == "/files/upload.html":
            # A page a user uploaded, served as an attachment (as sites serve
            # uploaded files so that they never run as their pages): shown
            # inline, its script would report that it ran, with the cookies
            # it could read.
            body = (b"<!doctype html><title>Uploaded</title><p>An uploaded page</p><script>"
                    b"fetch('https://localhost:8443/report', {method: 'POST', mode: 'no-cors', "
                    b"headers: {'Content-Type': 'text/plain'}, body: JSON.stringify({name: 'attachment-ran', "
                    b"page: location.href, cookie: document.cookie, isVeska: String(window."
                    + wire_names.NAMES["DetectionFlag"].encode("ascii") + b")})})</script>")
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Disposition", 'attachment; filename="upload.html"')
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        local = self.translate_path(path)
        if local.endswith((".html", ".js")) and os.path.isfile(local):
            with open(local, encoding="utf-8") as source:
                text = wire_names.fill(source.read())
            content_type = "text/html" if local.endswith(".html") else "text/javascript"
            self.send_bytes(text.encode("utf-8"), content_type + "; charset=utf-8")
            return
        super().do_GET()

    def send_bytes(self, body, content_type):
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):
        path = urllib.parse.urlsplit(self.path).path
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length)
        if path.startswith("/keep/"):
            with Handler.lock:
                Handler.kept[path] = body
            self.record({"kept": path})
            self.send_response(204)
            self.end_headers()
            return
        if path != "/report":
            self.send_error(404)
            return
        try:
            entry = json.loads(body.decode("utf-8"))
        except (UnicodeDecodeError, json.JSONDecodeError) as error:
            entry = {"unreadable": str(error)}
        entry = {"report": entry, "origin": self.headers.get("Origin")}
        self.record(entry)
        self.send_response(204)
        # Frames of another origin report too.
        self.send_header("Access-Control-Allow-Origin", "*")
        self.end_headers()


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, address, family):
        self.address_family = family
        super().__init__(address, Handler)

    def server_bind(self):
        if self.address_family == socket.AF_INET6:
            # One socket for ::1 and 127.0.0.1.
            self.socket.setsockopt(socket.IPPROTO_IPV6, socket.IPV6_V6ONLY, 0)
        super().server_bind()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--start", help="page that / redirects to")
    parser.add_argument("--results", required=True)
    parser.add_argument("--log")
    parser.add_argument("--ready", help="file written once the server listens")
    options = parser.parse_args()

    try:
        server = Server(("::", options.port), socket.AF_INET6)
    except OSError:
        server = Server(("127.0.0.1", options.port), socket.AF_INET)
    server.site_root = os.path.abspath(options.site)
    server.start = options.start
    server.results = options.results
    server.log = open(options.log, "a", encoding="utf-8") if options.log else None
    if options.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(options.cert, options.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    if options.ready:
        with open(options.ready, "w", encoding="utf-8") as out:
            out.write("%d\n" % os.getpid())
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
