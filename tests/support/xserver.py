"""Running a program in a real window on a private X server, for the kit's
window tests, the game's end-to-end and reliability tests and the window
benchmark.

    from support.screens import YELLOW
    from support.xserver import XServer

    with XServer() as x:
        proc = x.start([program])
        wid = x.wait_for_window("Windows BGI")
        x.give_focus(wid)
        x.tap("Return")
        shot = x.screenshot("menu.png")
        assert shot.pixel(640, 275) == (255, 255, 0)
        x.close_request(wid)

Each XServer is an Xvfb of its own on a display number that the server picks
for itself, so tests can run side by side. Needs Xvfb, xdotool, ImageMagick
(import, convert), xwininfo and libX11.
"""

import collections
import ctypes
import ctypes.util
import os
import re
import select
import subprocess
import time

SCREEN_WIDTH = 1600
SCREEN_HEIGHT = 900


class XServer:
    def __init__(self, width=SCREEN_WIDTH, height=SCREEN_HEIGHT):
        self.width = width
        self.height = height
        self.display = None
        self.env = None
        self._server = None
        self._children = []

    def __enter__(self):
        read_end, write_end = os.pipe()
        try:
            self._server = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                 f"{self.width}x{self.height}x24", "-nolisten", "tcp", "-noreset"],
                pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            os.close(write_end)
            number = _read_line(read_end, timeout=15)
        finally:
            os.close(read_end)
        if not number:
            self._server.kill()
            _, err = self._server.communicate()
            raise RuntimeError("Xvfb did not start: " + err.decode(errors="replace"))
        self.display = ":" + number
        self.env = dict(os.environ, DISPLAY=self.display)
        # Only X: SDL must not pick a Wayland compositor of the developer's desktop.
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env.pop("SDL_VIDEODRIVER", None)
        return self

    def __exit__(self, *exc):
        for child in self._children:
            if child.poll() is None:
                child.kill()
                child.wait()
            for stream in (child.stdin, child.stdout, child.stderr):
                if stream:
                    stream.close()
        self._server.terminate()
        try:
            self._server.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self._server.kill()
            self._server.wait()
        self._server.stderr.close()
        return False

    def start(self, args, **kwargs):
        """Starts a program on this display, stdout and stderr piped. It is
        killed, if still running, when the server stops."""
        kwargs.setdefault("stdout", subprocess.PIPE)
        kwargs.setdefault("stderr", subprocess.PIPE)
        proc = subprocess.Popen(args, env=self.env, **kwargs)
        self._children.append(proc)
        return proc

    def run(self, args, **kwargs):
        return subprocess.run(args, env=self.env, check=True, capture_output=True, text=True, **kwargs).stdout

    def wait_for_window(self, title, timeout=10.0):
        """The id of the shown window whose title is exactly `title`."""
        deadline = time.monotonic() + timeout
        pattern = "^" + re.escape(title) + "$"
        while True:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                                   env=self.env, capture_output=True, text=True)
            ids = found.stdout.split()
            if ids:
                return int(ids[0])
            if time.monotonic() > deadline:
                raise TimeoutError(f"no window titled {title!r} within {timeout} s")
            time.sleep(0.05)

    def geometry(self, wid):
        """(left, top, width, height) of the window's drawing area on the screen."""
        info = self.run(["xwininfo", "-id", str(wid)])

        def field(name):
            return int(re.search(name + r":\s+(-?\d+)", info).group(1))

        return (field("Absolute upper-left X"), field("Absolute upper-left Y"),
                field("Width"), field("Height"))

    def give_focus(self, wid):
        """Without a window manager the keyboard goes to the window under the
        pointer: move the pointer into the window. (Not with --sync: that
        waits for a motion, and there is none when the pointer is already
        there, as it is for the second window opened at the same place.)"""
        left, top, _, _ = self.geometry(wid)
        self.run(["xdotool", "mousemove", "--window", str(wid), "10", "10"])
        deadline = time.monotonic() + 5
        while self.run(["xdotool", "getmouselocation", "--shell"]).split()[:2] != [f"X={left + 10}", f"Y={top + 10}"]:
            if time.monotonic() > deadline:
                raise TimeoutError("the pointer did not move into the window")
            time.sleep(0.01)

    def key_down(self, key):
        self.run(["xdotool", "keydown", key])

    def key_up(self, key):
        self.run(["xdotool", "keyup", key])

    def tap(self, key):
        """Down and up at once: far shorter than a game cycle. (Without
        --delay 0 xdotool waits 12 ms after the down.)"""
        self.run(["xdotool", "keydown", "--delay", "0", key, "keyup", "--delay", "0", key])

    def close_request(self, wid):
        """Asks the window to close as a window manager does: a WM_PROTOCOLS
        client message carrying WM_DELETE_WINDOW. (xdotool windowclose would
        destroy the window instead, which no user can do.)"""
        _send_delete_window(self.display, wid)

    def screenshot(self, path):
        """The whole screen, saved as PNG at `path` and returned for probing."""
        self.run(["import", "-window", "root", path])
        return Screenshot.load(path)

    def screenshot_until(self, path, mismatches, timeout=5.0):
        """Takes screenshots until `mismatches(shot)` returns an empty list and
        returns that shot: for waiting on a picture rather than sleeping. On
        timeout the last shot stays at `path` and the error tells what was
        still wrong in it."""
        deadline = time.monotonic() + timeout
        while True:
            shot = self.screenshot(path)
            wrong = mismatches(shot)
            if not wrong:
                return shot
            if time.monotonic() > deadline:
                raise AssertionError(f"{path} after {timeout} s:\n  " + "\n  ".join(wrong))


class Screenshot:
    def __init__(self, width, height, rgb):
        self.width = width
        self.height = height
        self._rgb = rgb

    @staticmethod
    def load(path):
        ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                             capture_output=True).stdout
        magic, width, height, maxval, rgb = ppm.split(maxsplit=4)
        if magic != b"P6" or maxval != b"255":
            raise ValueError(f"unexpected image from convert: {magic!r} {maxval!r}")
        return Screenshot(int(width), int(height), rgb)

    def pixel(self, x, y):
        """(red, green, blue) at screen pixel (x, y)."""
        i = 3 * (y * self.width + x)
        return tuple(self._rgb[i:i + 3])

    def histogram(self, left, top, right, bottom):
        """How many pixels of each colour the box holds; right and bottom
        are outside it."""
        counts = collections.Counter()
        rows = {}  # pictures repeat rows a lot: count each kind once
        for y in range(top, bottom):
            row = self._rgb[3 * (y * self.width + left):3 * (y * self.width + right)]
            if row not in rows:
                rows[row] = collections.Counter(zip(row[0::3], row[1::3], row[2::3]))
            counts.update(rows[row])
        return counts


class LineReader:
    """Reads a child's output lines as they come, with timeouts."""

    def __init__(self, stream):
        self._fd = stream.fileno()
        self._pending = b""
        self.lines = []

    def next(self, timeout=5.0):
        deadline = time.monotonic() + timeout
        while b"\n" not in self._pending:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self._fd], [], [], left)[0]:
                raise TimeoutError(f"no line within {timeout} s")
            chunk = os.read(self._fd, 4096)
            if not chunk:
                raise EOFError("the program closed its output")
            self._pending += chunk
        line, self._pending = self._pending.split(b"\n", 1)
        text = line.decode(errors="replace")
        self.lines.append(text)
        return text

    def skip(self, count, timeout=5.0):
        return [self.next(timeout) for _ in range(count)]


def _read_line(fd, timeout):
    data = b""
    deadline = time.monotonic() + timeout
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            return ""
        chunk = os.read(fd, 64)
        if not chunk:
            return ""
        data += chunk
    return data.decode().strip()


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


_CLIENT_MESSAGE = 33


def _xlib():
    lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    lib.XOpenDisplay.restype = ctypes.c_void_p
    lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    lib.XInternAtom.restype = ctypes.c_ulong
    lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_XEvent)]
    lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return lib


def _send_delete_window(display, wid):
    x = _xlib()
    dpy = x.XOpenDisplay(display.encode())
    if not dpy:
        raise RuntimeError(f"cannot open display {display}")
    try:
        event = _XEvent()
        event.xclient.type = _CLIENT_MESSAGE
        event.xclient.window = wid
        event.xclient.message_type = x.XInternAtom(dpy, b"WM_PROTOCOLS", False)
        event.xclient.format = 32
        event.xclient.data[0] = x.XInternAtom(dpy, b"WM_DELETE_WINDOW", False)
        event.xclient.data[1] = 0  # CurrentTime
        if not x.XSendEvent(dpy, wid, False, 0, ctypes.byref(event)):
            raise RuntimeError("XSendEvent failed")
        x.XSync(dpy, False)
    finally:
        x.XCloseDisplay(dpy)
