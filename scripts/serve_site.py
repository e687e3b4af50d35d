#!/usr/bin/env python3
"""Serves the browser's site folder on 127.0.0.1 as a web host should: each
file's gzip copy (NAME.gz, written by the build) where the browser accepts
gzip, with Content-Encoding: gzip, and every answer marked to be checked
with the server before reuse (Cache-Control: no-cache), so that the page's
service worker and the browser's cache never play an old build while the
network answers; an unchanged file costs a 304. scripts/web.sh runs it.

    serve_site.py FOLDER [PORT]     (port 8080 by default; 0 picks a free one)

It stays up whatever its clients do: only files inside FOLDER are served,
by any path or link; a client gets SNAKE_SERVE_TIMEOUT seconds (10 by
default) to send its request and for each part of the answer to move; at
most CONNECTIONS are served at once, and when they are all taken, or the
process is out of file descriptors, the one that has waited longest for its
request is dropped. Its log never holds up an answer: lines that stderr
cannot take at once wait in a queue, and are dropped when that is full.
SNAKE_SERVE_QUIET=1 leaves the log out.
"""
import email.utils
import errno
import http.server
import os
import posixpath
import queue
import socket
import sys
import threading
import time
import traceback
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
}
CONNECTIONS = 64
CHUNK = 64 * 1024
OUT_OF_DESCRIPTORS = (errno.EMFILE, errno.ENFILE, errno.ENOBUFS, errno.ENOMEM)


class Log:
    """The server's log on stderr, written by a thread of its own, so that a
    reader that stopped reading holds up no answer."""

    def __init__(self, quiet):
        self.quiet = quiet
        self.lines = queue.Queue(maxsize=1000)
        threading.Thread(target=self.write_lines, daemon=True).start()

    def write(self, line):
        if self.quiet:
            return
        try:
            self.lines.put_nowait(line)
        except queue.Full:
            pass

    def write_lines(self):
        while True:
            line = self.lines.get()
            try:
                sys.stderr.write(line)
                sys.stderr.flush()
            except (OSError, ValueError):
                pass


class Connections:
    """The connections being served: at most `limit` at once, and the time
    since which each has been waiting for its request's head, if it is."""

    def __init__(self, limit, timeout):
        self.timeout = timeout
        self.slots = threading.BoundedSemaphore(limit)
        self.lock = threading.Lock()
        self.waiting = {}  # socket -> time.monotonic() when it began to wait
        threading.Thread(target=self.drop_late, daemon=True).start()

    def take_slot(self):
        # A slow or idle client is the one to go when all are taken.
        while not self.slots.acquire(blocking=False):
            self.drop_longest_waiting()
            if self.slots.acquire(timeout=0.05):
                return

    def give_slot(self, connection):
        self.head_read(connection)
        self.slots.release()

    def waiting_for_head(self, connection):
        with self.lock:
            self.waiting[connection] = time.monotonic()

    def head_read(self, connection):
        with self.lock:
            self.waiting.pop(connection, None)

    def drop_longest_waiting(self):
        with self.lock:
            if not self.waiting:
                return
            oldest = min(self.waiting, key=self.waiting.get)
            del self.waiting[oldest]
        self.drop(oldest)

    def drop_late(self):
        # A head sent a byte at a time gets no more time than one sent at once.
        while True:
            time.sleep(min(1.0, self.timeout / 4))
            now = time.monotonic()
            with self.lock:
                late = [c for c, since in self.waiting.items() if now - since > self.timeout]
                for connection in late:
                    del self.waiting[connection]
            for connection in late:
                self.drop(connection)

    @staticmethod
    def drop(connection):
        # Its thread's read ends at once; the thread closes it.
        try:
            connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


class SiteServer(http.server.ThreadingHTTPServer):
    request_queue_size = 128

    def __init__(self, address, folder, timeout, log):
        self.folder = folder
        self.timeout_seconds = timeout
        self.log = log
        self.connections = Connections(CONNECTIONS, timeout)
        super().__init__(address, SiteHandler)

    def get_request(self):
        try:
            return super().get_request()
        except OSError as error:
            if error.errno in OUT_OF_DESCRIPTORS:
                # The listening socket stays readable: without a pause the
                # loop would spin. A waiting client gives its descriptor back.
                self.connections.drop_longest_waiting()
                time.sleep(0.05)
            raise

    def process_request(self, request, client_address):
        self.connections.take_slot()
        try:
            super().process_request(request, client_address)
        except BaseException:
            self.connections.give_slot(request)
            raise

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self.connections.give_slot(request)

    def handle_error(self, request, client_address):
        # A client that left or stalled is no fault of the server's.
        if isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            return
        self.log.write(f"{client_address[0]}: {traceback.format_exc()}")


class SiteHandler(http.server.BaseHTTPRequestHandler):
    server_version = "snake-site"
    # An error found before the request's version is known (a binary or
    # foreign request line) is answered with a status line all the same.
    default_request_version = "HTTP/1.0"

    def setup(self):
        self.timeout = self.server.timeout_seconds
        super().setup()

    def handle_one_request(self):
        self.server.connections.waiting_for_head(self.connection)
        try:
            super().handle_one_request()
        finally:
            self.server.connections.head_read(self.connection)

    def parse_request(self):
        words = str(self.raw_requestline, "iso-8859-1").split()
        if len(words) == 2 and words[0] == "GET":
            # A simple request (HTTP/0.9) has no headers, and its answer is
            # the file alone, with no status line.
            self.command, self.path = words
            self.requestline = " ".join(words)
            self.request_version = "HTTP/0.9"
            self.close_connection = True
            self.headers = self.MessageClass()
            parsed = True
        else:
            parsed = super().parse_request()
        self.server.connections.head_read(self.connection)
        return parsed

    def do_GET(self):
        self.answer(body=True)

    def do_HEAD(self):
        self.answer(body=False)

    def answer(self, body):
        path = self.file_of(self.path)
        if path is None:
            self.send_error(404)
            return
        variant, encoding = path, None
        accepted = self.headers.get("Accept-Encoding", "")
        gzipped = self.inside(path + ".gz")
        if gzipped and "gzip" in accepted.replace(" ", "").split(","):
            variant, encoding = gzipped, "gzip"
        file = self.open_file(variant)
        if file is None:
            return
        with file:
            stat = os.fstat(file.fileno())
            etag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}{"-gz" if encoding else ""}"'
            unchanged = etag in self.headers.get("If-None-Match", "")
            self.send_response(304 if unchanged else 200)
            self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
            self.send_header("Cache-Control", "no-cache")
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("ETag", etag)
            self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
            if encoding:
                self.send_header("Content-Encoding", encoding)
            if unchanged:
                self.end_headers()
                return
            self.send_header("Content-Length", str(stat.st_size))
            self.end_headers()
            # In parts, each with the whole time-out to go: a slow reader
            # gets the file, a stalled one is let go.
            while body and (part := file.read(CHUNK)):
                self.wfile.write(part)

    def open_file(self, path):
        """The file opened, or None with the error sent. Out of descriptors,
        it waits a little for a client waiting for its request to give one
        back."""
        for _ in range(20):
            try:
                return open(path, "rb")
            except OSError as error:
                if error.errno not in OUT_OF_DESCRIPTORS:
                    self.send_error(404)
                    return None
            self.server.connections.drop_longest_waiting()
            time.sleep(0.05)
        self.send_error(503)
        return None

    def file_of(self, url):
        """The file under the folder that the URL names, or None."""
        path = posixpath.normpath(urllib.parse.unquote(urllib.parse.urlsplit(url).path))
        parts = [p for p in path.split("/") if p and p not in (".", "..")]
        file = os.path.join(self.server.folder, *parts)
        if os.path.isdir(file):
            file = os.path.join(file, "index.html")
        return self.inside(file)

    def inside(self, file):
        """The regular file `file` resolves to, if it lies inside the folder."""
        real = os.path.realpath(file)
        if os.path.commonpath([real, self.server.folder]) != self.server.folder:
            return None
        return real if os.path.isfile(real) else None

    def log_message(self, format, *args):
        self.server.log.write(f"{self.address_string()} - - [{self.log_date_time_string()}] {format % args}\n")


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    folder = os.path.realpath(sys.argv[1])
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8080
    timeout = float(os.environ.get("SNAKE_SERVE_TIMEOUT", "10"))
    log = Log(quiet=bool(os.environ.get("SNAKE_SERVE_QUIET")))
    server = SiteServer(("127.0.0.1", port), folder, timeout, log)
    print(f"serving {folder} at http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
