"""The site's server (scripts/serve_site.py) against clients a public host
meets: links out of its folder, requests sent a byte at a time or never
finished, more connections than it has file descriptors, a log nobody
reads, requests from other protocols and other ages, clients that leave in
the middle of a file. Each case starts the server on a loopback port of
its own over a small folder.

usage: test_serve_site.py SERVE_SITE_PY CASE   (CASE: a test_ method, without test_)
"""

import fcntl
import gzip
import os
import resource
import select
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request

from support.cases import run_case

WAIT = 20  # seconds: generous, for a busy machine
F_SETPIPE_SZ = 1031
INDEX = b"<!DOCTYPE html><title>site</title>\n"


def until(condition, what, timeout=WAIT):
    deadline = time.monotonic() + timeout
    while not (found := condition()):
        if time.monotonic() > deadline:
            raise AssertionError(f"never {what} within {timeout} s")
        time.sleep(0.02)
    return found


class Server:
    """serve_site.py on a free port over `folder`, until stop()."""

    def __init__(self, script, folder, env=None, stderr=subprocess.DEVNULL, descriptors=None):
        limit = (lambda: resource.setrlimit(resource.RLIMIT_NOFILE, (descriptors, descriptors))) if descriptors else None
        self.process = subprocess.Popen([sys.executable, script, folder, "0"], stdout=subprocess.PIPE, stderr=stderr,
                                        env={**os.environ, "SNAKE_SERVE_QUIET": "1", **(env or {})},
                                        preexec_fn=limit)
        ready, _, _ = select.select([self.process.stdout], [], [], WAIT)
        line = self.process.stdout.readline().decode() if ready else ""
        if " at http://127.0.0.1:" not in line:
            self.stop()
            raise AssertionError(f"the server did not start: {line!r}")
        self.port = int(line.rsplit(":", 1)[1].strip(" /\n"))

    def get(self, path, headers=None):
        """(status, headers, body) of a GET, errors included."""
        request = urllib.request.Request(f"http://127.0.0.1:{self.port}{path}", headers=headers or {})
        try:
            with urllib.request.urlopen(request, timeout=WAIT) as answer:
                return answer.status, answer.headers, answer.read()
        except urllib.error.HTTPError as error:
            return error.code, error.headers, error.read()

    def connect(self):
        return socket.create_connection(("127.0.0.1", self.port), timeout=WAIT)

    def exchange(self, raw):
        """All the server sends back for the bytes `raw`, until it closes."""
        with self.connect() as client:
            client.sendall(raw)
            return read_to_end(client)

    def cpu_seconds(self):
        with open(f"/proc/{self.process.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def stop(self):
        self.process.kill()
        self.process.wait(timeout=WAIT)
        self.process.stdout.close()


def read_to_end(client):
    chunks = []
    while chunk := client.recv(65536):
        chunks.append(chunk)
    return b"".join(chunks)


class ServeSiteTest(unittest.TestCase):
    args = []  # serve_site.py

    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.root = scratch.name
        self.site = os.path.join(self.root, "site")
        outside = os.path.join(self.root, "outside")
        os.makedirs(os.path.join(self.site, "inner"))
        os.makedirs(outside)
        self.write("site/index.html", INDEX)
        self.write("site/inner/page.txt", b"inside\n")
        self.write("outside/secret.txt", b"secret\n")
        self.write("outside/secret.txt.gz", gzip.compress(b"secret\n"))
        # A large file, for a client that leaves in the middle of it.
        self.write("site/large.wasm", os.urandom(4 << 20))

    def write(self, name, data):
        with open(os.path.join(self.root, name), "wb") as file:
            file.write(data)

    def serve(self, **options):
        server = Server(self.args[0], options.pop("folder", self.site), **options)
        self.addCleanup(server.stop)
        return server

    def test_answers_for_files_inside_its_folder_only(self):
        link = lambda target, name: os.symlink(target, os.path.join(self.site, name))
        link(os.path.join(self.root, "outside"), "linkdir")
        link("../outside/secret.txt", "secret.txt")
        link("inner/page.txt", "page.txt")
        # A gzip copy that leads out of the folder is no copy of its file.
        self.write("site/inner/plain.txt", b"plain\n")
        link(os.path.join(self.root, "outside/secret.txt.gz"), "inner/plain.txt.gz")
        # The folder given by a link of its own is served all the same.
        os.symlink(self.site, os.path.join(self.root, "site-link"))
        server = self.serve(folder=os.path.join(self.root, "site-link"))
        cases = [
            ("/", 200, INDEX),
            ("/inner/page.txt", 200, b"inside\n"),
            ("/page.txt", 200, b"inside\n"),  # a link that stays inside
            ("/linkdir/secret.txt", 404, None),
            ("/secret.txt", 404, None),
            ("/%2e%2e/outside/secret.txt", 404, None),
            ("/inner/..%2f..%2foutside/secret.txt", 404, None),
            ("/linkdir%2fsecret.txt", 404, None),
        ]
        for path, status, body in cases:
            with self.subTest(path=path):
                got_status, _, got_body = server.get(path)
                self.assertEqual(got_status, status)
                if body is not None:
                    self.assertEqual(got_body, body)
        status, headers, body = server.get("/inner/plain.txt", {"Accept-Encoding": "gzip"})
        self.assertEqual((status, headers["Content-Encoding"], body), (200, None, b"plain\n"))

    def test_lets_go_of_a_client_that_sends_its_request_too_slowly(self):
        server = self.serve(env={"SNAKE_SERVE_TIMEOUT": "1"})
        with server.connect() as client:
            # A byte every fifth of a second: each read is quick, the head never ends.
            start = time.monotonic()
            try:
                client.sendall(b"GET / HTTP/1.1\r\nHost: x\r\nX-Slow: ")
                while time.monotonic() - start < WAIT:
                    client.sendall(b"a")
                    if select.select([client], [], [], 0.2)[0]:
                        break
                leftover = client.recv(65536)
            except (BrokenPipeError, ConnectionResetError):
                leftover = b""
            self.assertLess(time.monotonic() - start, WAIT, "the connection was never closed")
            self.assertEqual(leftover, b"")

    def test_answers_while_more_clients_than_it_serves_at_once_send_nothing(self):
        # More half-sent heads than the server serves at once: the ones that
        # waited longest make room.
        server = self.serve(env={"SNAKE_SERVE_TIMEOUT": "60"})
        idle = []
        self.addCleanup(lambda: [c.close() for c in idle])
        for _ in range(200):
            client = server.connect()
            client.sendall(b"GET / HTTP/1.1\r\n")
            idle.append(client)
        self.assertEqual(server.get("/")[0], 200)
        self.assertLess(len(os.listdir(f"/proc/{server.process.pid}/task")), 100, "threads")

    def test_does_not_spin_and_answers_again_once_out_of_file_descriptors(self):
        # 16 descriptors: the idle connections below take them all.
        server = self.serve(env={"SNAKE_SERVE_TIMEOUT": "60"}, descriptors=16)
        idle = []
        self.addCleanup(lambda: [c.close() for c in idle])
        for _ in range(40):
            # Not waiting to be let in: the later ones queue at the door.
            client = socket.socket()
            client.setblocking(False)
            client.connect_ex(("127.0.0.1", server.port))
            idle.append(client)
        # Time spent on the CPU over a second of wall time, while the server
        # has no descriptor left.
        until(lambda: len(os.listdir(f"/proc/{server.process.pid}/fd")) >= 15, "ran out of descriptors")
        cpu, wall = server.cpu_seconds(), time.monotonic()
        time.sleep(1.0)
        used = (server.cpu_seconds() - cpu) / (time.monotonic() - wall)
        self.assertLess(used, 0.25, "share of a core used while out of descriptors")
        status, _, body = server.get("/")
        self.assertEqual((status, body), (200, INDEX))

    def test_answers_while_nobody_reads_its_log(self):
        read_end, write_end = os.pipe()
        self.addCleanup(os.close, read_end)
        fcntl.fcntl(write_end, F_SETPIPE_SZ, 4096)  # a few dozen lines fill it
        server = self.serve(env={"SNAKE_SERVE_QUIET": ""}, stderr=write_end)
        os.close(write_end)
        for n in range(300):
            self.assertEqual(server.get("/inner/page.txt")[0], 200, f"request {n}")

    def test_answers_requests_of_other_versions_and_protocols_with_a_status(self):
        server = self.serve()
        cases = [
            # A simple request of HTTP/0.9: the file alone, no status line.
            ("HTTP/0.9", b"GET /inner/page.txt\r\n", lambda answer: answer == b"inside\n"),
            ("HTTP/9.9", b"GET / HTTP/9.9\r\nHost: x\r\n\r\n", lambda answer: answer.startswith(b"HTTP/1.0 505 ")),
            ("TLS", bytes.fromhex("160301020001000200030366") + os.urandom(64) + b"\r\n\r\n",
             lambda answer: answer.startswith(b"HTTP/1.0 400 ")),
            ("binary", b"\x00\xff\xfe GET \x01 / \x02\r\n\r\n", lambda answer: answer.startswith(b"HTTP/1.0 400 ")),
            ("HTTP/1.x", b"GET / HTTP/1.1.1\r\n\r\n", lambda answer: answer.startswith(b"HTTP/1.0 400 ")),
            ("POST of HTTP/0.9", b"POST /\r\n", lambda answer: answer.startswith(b"HTTP/1.0 400 ")),
        ]
        for name, raw, good in cases:
            with self.subTest(name):
                answer = server.exchange(raw)
                self.assertTrue(good(answer), answer[:200])

    def test_says_nothing_of_a_client_that_leaves_in_the_middle_of_a_file(self):
        log = tempfile.TemporaryFile()
        self.addCleanup(log.close)
        server = self.serve(env={"SNAKE_SERVE_QUIET": ""}, stderr=log)
        for _ in range(3):
            with socket.socket() as client:
                # A small window: the file is still on its way when the client goes.
                client.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
                client.settimeout(WAIT)
                client.connect(("127.0.0.1", server.port))
                client.sendall(b"GET /large.wasm HTTP/1.0\r\n\r\n")
                client.recv(1024)
                # Reset, not closed: the server's next write fails at once.
                client.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        self.assertEqual(server.get("/inner/page.txt?last")[0], 200)

        def logged():
            log.seek(0)
            text = log.read().decode()
            return text if "/inner/page.txt?last" in text else None

        text = until(logged, "logged the last request")
        self.assertNotIn("Traceback", text)
        self.assertNotIn("Error", text)


if __name__ == "__main__":
    sys.exit(run_case(ServeSiteTest))
