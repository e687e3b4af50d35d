#!/usr/bin/env python3
"""Serves the browser's site folder on 127.0.0.1 as a web host should: each
file's gzip copy (NAME.gz, written by the build) where the browser accepts
gzip, with Content-Encoding: gzip, and every answer marked to be checked
with the server before reuse (Cache-Control: no-cache), so that the page's
service worker and the browser's cache never play an old build while the
network answers; an unchanged file costs a 304. scripts/web.sh runs it.

    serve_site.py FOLDER [PORT]     (port 8080 by default; 0 picks a free one)
"""
import email.utils
import http.server
import os
import posixpath
import sys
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


class SiteHandler(http.server.BaseHTTPRequestHandler):
    folder = "."
    server_version = "snake-site"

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
        if os.path.isfile(path + ".gz") and "gzip" in accepted.replace(" ", "").split(","):
            variant, encoding = path + ".gz", "gzip"
        stat = os.stat(variant)
        etag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}{"-gz" if encoding else ""}"'
        self.send_response(304 if etag in self.headers.get("If-None-Match", "") else 200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if etag in self.headers.get("If-None-Match", ""):
            self.end_headers()
            return
        self.send_header("Content-Length", str(stat.st_size))
        self.end_headers()
        if body:
            with open(variant, "rb") as f:
                self.wfile.write(f.read())

    def file_of(self, url):
        """The file under the folder that the URL names, or None."""
        path = posixpath.normpath(urllib.parse.unquote(urllib.parse.urlsplit(url).path))
        parts = [p for p in path.split("/") if p and p not in (".", "..")]
        file = os.path.join(self.folder, *parts)
        if os.path.isdir(file):
            file = os.path.join(file, "index.html")
        return file if os.path.isfile(file) else None

    def log_message(self, format, *args):
        if not os.environ.get("SNAKE_SERVE_QUIET"):
            super().log_message(format, *args)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    SiteHandler.folder = os.path.abspath(sys.argv[1])
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8080
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), SiteHandler)
    print(f"serving {SiteHandler.folder} at http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
