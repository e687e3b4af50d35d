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
        shot = x.screenshot_until("menu.png", lambda shot: main_menu(shot, 0))
        assert shot.pixel(640, 275) == YELLOW
        sent = x.close_request(wid)
        proc.wait(timeout=WAIT)
        took = time.monotonic() - sent

Each XServer is an Xvfb of its own on a display number that the server picks
for itself, so tests can run side by side. On a busy machine everything
takes longer: wait for a state (wait_until, screenshot_until, LineReader),
with the generous WAIT by default, and time what the program does from the
moment the test acted (close_request returns when it sent the request).
Needs Xvfb, xdotool, xwininfo, xset, libX11, and ImageMagick's convert for
Screenshot.load.
"""

import collections
import ctypes
import ctypes.util
import os
import re
import select
import struct
import subprocess
import time
import zlib

SCREEN_WIDTH = 1600
SCREEN_HEIGHT = 900

# Waiting for a state gets this long by default: a busy machine can stretch a
# start-up or a screenshot many times over, and a wait that ends early costs
# nothing.
WAIT = 30.0


class XServer:
    def __init__(self, width=SCREEN_WIDTH, height=SCREEN_HEIGHT):
        self.width = width
        self.height = height
        self.display = None
        self.env = None
        self._server = None
        self._children = []
        self._connection = None

    def __enter__(self):
        read_end, write_end = os.pipe()
        try:
            self._server = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                 f"{self.width}x{self.height}x24", "-nolisten", "tcp", "-noreset"],
                pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            os.close(write_end)
            number = _read_line(read_end, timeout=WAIT)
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
        end_children(self._children)
        if self._connection:
            self._connection.close()
        end_server(self._server)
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

    def wait_for_window(self, title, timeout=WAIT, proc=None):
        """The id of the shown window whose title is exactly `title`; fails
        at once, with its status and what it wrote on stderr, if `proc`
        ends first."""
        pattern = "^" + re.escape(title) + "$"

        def found():
            if proc is not None:
                ended(proc, f"a window titled {title!r}")
            ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                                 env=self.env, capture_output=True, text=True).stdout.split()
            return int(ids[0]) if ids else None

        return wait_until(found, timeout, f"a window titled {title!r}")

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
        wait_until(lambda: self.run(["xdotool", "getmouselocation", "--shell"]).split()[:2]
                   == [f"X={left + 10}", f"Y={top + 10}"], WAIT, "the pointer in the window")

    def key_down(self, key):
        self.run(["xdotool", "keydown", key])

    def key_up(self, key):
        self.run(["xdotool", "keyup", key])

    def auto_repeat(self):
        """Whether the server's key auto-repeat is on, as `xset q` reports it."""
        return re.search(r"auto repeat:\s+(on|off)", self.run(["xset", "q"])).group(1) == "on"

    def takes_key_presses(self, wid):
        """Whether any client has the window take key presses (what the
        server then sends them: a held key's repeats among them)."""
        return bool(self._x().event_masks(wid) & KEY_PRESS_MASK)

    def tap(self, key):
        """Down and up at once: far shorter than a game cycle. (Without
        --delay 0 xdotool waits 12 ms after the down.)"""
        self.run(["xdotool", "keydown", "--delay", "0", key, "keyup", "--delay", "0", key])

    def close_request(self, wid):
        """Asks the window to close as a window manager does: a WM_PROTOCOLS
        client message carrying WM_DELETE_WINDOW. (xdotool windowclose would
        destroy the window instead, which no user can do.) Returns the
        monotonic time at which the request went out, the test's own set-up
        (its connection to the server) done beforehand: time the program's
        answer from there."""
        return self._x().send_delete_window(wid)

    def stop_server(self):
        """Ends the X server at once, as a crash or a killed server does,
        the test's own connection to it closed first (Xlib would end the
        test on a connection that breaks)."""
        if self._connection:
            self._connection.close()
            self._connection = None
        self._server.kill()
        self._server.wait()

    @property
    def server_pid(self):
        return self._server.pid

    def pixel(self, x, y):
        """(red, green, blue) of screen pixel (x, y), read straight from the
        server: a fraction of a millisecond, where a screenshot takes tens."""
        return self._x().pixel(x, y)

    def screenshot(self, path=None):
        """The whole screen, returned for probing and, with a path, saved
        there as PNG."""
        shot = self._x().screenshot(self.width, self.height)
        if path:
            shot.save_png(path)
        return shot

    def screenshot_until(self, path, mismatches, timeout=WAIT):
        """Takes screenshots until `mismatches(shot)` returns an empty list and
        returns that shot: for waiting on a picture rather than sleeping. The
        last shot is saved at `path`; on timeout the error tells what was
        still wrong in it."""
        deadline = time.monotonic() + timeout
        while True:
            shot = self.screenshot()
            wrong = mismatches(shot)
            if not wrong:
                shot.save_png(path)
                return shot
            if time.monotonic() > deadline:
                shot.save_png(path)
                raise AssertionError(f"{path} after {timeout} s:\n  " + "\n  ".join(wrong))

    def _x(self):
        if not self._connection:
            self._connection = _Connection(self.display)
        return self._connection


def end_children(children):
    """Kills the programs of `children` still running and closes their pipes."""
    for child in children:
        if child.poll() is None:
            child.kill()
            child.wait()
        for stream in (child.stdin, child.stdout, child.stderr):
            if stream:
                stream.close()


def end_server(server):
    """Stops a display server started with its stderr piped: asks it to end,
    kills it if it has not within WAIT."""
    server.terminate()
    try:
        server.wait(timeout=WAIT)
    except subprocess.TimeoutExpired:
        server.kill()
        server.wait()
    server.stderr.close()


def ended(proc, waiting_for):
    """Fails at once if the program has ended: its status and the end of
    its stderr, when piped, say why, rather than a time-out later."""
    if proc.poll() is None:
        return
    why = ""
    if proc.stderr is not None and not proc.stderr.closed:
        try:
            why = proc.stderr.read()[-2000:].decode(errors="replace").strip()
        except (OSError, ValueError):
            pass
    raise AssertionError(f"the program ended with status {proc.returncode} while the test waited for "
                         f"{waiting_for}" + (f"; its stderr:\n{why}" if why else "; it wrote nothing on stderr"))


def wait_until(condition, timeout=WAIT, what="the condition", poll=0.01):
    """Polls `condition()` until it returns something true and returns that;
    a TimeoutError naming `what` after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise TimeoutError(f"no {what} within {timeout} s")
        time.sleep(poll)


def wait_exit(proc, timeout=WAIT):
    """Waits for the process to end and returns its status, waking the
    moment it ends (Popen.wait with a timeout polls, up to 50 ms late)."""
    try:
        fd = os.pidfd_open(proc.pid)
    except (AttributeError, ProcessLookupError):  # no pidfd, or already reaped
        return proc.wait(timeout=timeout)
    try:
        if not select.select([fd], [], [], timeout)[0]:
            raise subprocess.TimeoutExpired(proc.args, timeout)
    finally:
        os.close(fd)
    return proc.wait()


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

    def save_png(self, path):
        stride = 3 * self.width
        raw = b"".join(b"\0" + self._rgb[y * stride:(y + 1) * stride] for y in range(self.height))

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0))
                    + chunk(b"IDAT", zlib.compress(raw, 1)) + chunk(b"IEND", b""))


class LineReader:
    """Reads a child's output lines as they come, with timeouts."""

    def __init__(self, stream):
        self._fd = stream.fileno()
        self._pending = b""
        self.lines = []

    def next(self, timeout=WAIT):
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

    def skip(self, count, timeout=WAIT):
        return [self.next(timeout) for _ in range(count)]

    def until(self, accept, timeout=WAIT):
        """Reads lines until `accept(line)` holds; returns the lines read,
        that one last."""
        deadline = time.monotonic() + timeout
        read = []
        while not read or not accept(read[-1]):
            read.append(self.next(max(0.0, deadline - time.monotonic())))
        return read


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


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


class XSizeHints(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_long)] + [(name, ctypes.c_int) for name in (
        "x", "y", "width", "height", "min_width", "min_height", "max_width", "max_height", "width_inc",
        "height_inc", "min_aspect_x", "min_aspect_y", "max_aspect_x", "max_aspect_y", "base_width",
        "base_height", "win_gravity")]


class _XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, up to the colour masks.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


CLIENT_MESSAGE = 33
KEY_PRESS_MASK = 1 << 0
_ALL_PLANES = 0xFFFFFFFF
_Z_PIXMAP = 2
_LSB_FIRST = 0


def xlib():
    """libX11 with the calls the tests make declared: reading the screen and
    sending events, and what a test that plays a desktop's panel or window
    manager needs (windows, properties, size hints)."""
    lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    lib.XOpenDisplay.restype = ctypes.c_void_p
    lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    lib.XDefaultRootWindow.restype = ctypes.c_ulong
    lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    lib.XInternAtom.restype = ctypes.c_ulong
    lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(XEvent)]
    lib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    lib.XGetImage.restype = ctypes.POINTER(_XImage)
    lib.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
    lib.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                        ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
    lib.XCreateSimpleWindow.restype = ctypes.c_ulong
    lib.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                    ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
    lib.XSetWMNormalHints.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XSizeHints)]
    lib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
    lib.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    lib.XFlush.argtypes = [ctypes.c_void_p]
    lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return lib


class _Connection:
    """The test's own connection to the X server, opened once: reading
    pixels and sending close requests then costs no set-up."""

    def __init__(self, display):
        self._x = xlib()
        self._dpy = self._x.XOpenDisplay(display.encode())
        if not self._dpy:
            raise RuntimeError(f"cannot open display {display}")
        self._root = self._x.XDefaultRootWindow(self._dpy)
        self._wm_protocols = self._x.XInternAtom(self._dpy, b"WM_PROTOCOLS", False)
        self._wm_delete_window = self._x.XInternAtom(self._dpy, b"WM_DELETE_WINDOW", False)

    def close(self):
        self._x.XCloseDisplay(self._dpy)

    def send_delete_window(self, wid):
        event = XEvent()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = wid
        event.xclient.message_type = self._wm_protocols
        event.xclient.format = 32
        event.xclient.data[0] = self._wm_delete_window
        event.xclient.data[1] = 0  # CurrentTime
        sent = time.monotonic()
        if not self._x.XSendEvent(self._dpy, wid, False, 0, ctypes.byref(event)):
            raise RuntimeError("XSendEvent failed")
        self._x.XSync(self._dpy, False)
        return sent

    def event_masks(self, wid):
        """The events that the window's clients have selected, all together."""
        attributes = XWindowAttributes()
        if not self._x.XGetWindowAttributes(self._dpy, wid, ctypes.byref(attributes)):
            raise RuntimeError(f"no window {wid:#x}")
        return attributes.all_event_masks

    def rgb(self, left, top, width, height):
        """The box's pixels as bytes, three (red, green, blue) per pixel, row by row."""
        image = self._x.XGetImage(self._dpy, self._root, left, top, width, height, _ALL_PLANES, _Z_PIXMAP)
        if not image:
            raise RuntimeError("XGetImage failed")
        try:
            im = image.contents
            if im.bits_per_pixel != 32 or im.byte_order != _LSB_FIRST or im.red_mask != 0xFF0000:
                raise RuntimeError(f"unexpected screen format: {im.bits_per_pixel} bits, order {im.byte_order}")
            stride = im.bytes_per_line
            data = ctypes.string_at(im.data, stride * height)
        finally:
            self._x.XDestroyImage(image)
        if stride != 4 * width:
            data = b"".join(data[y * stride:y * stride + 4 * width] for y in range(height))
        rgb = bytearray(3 * width * height)
        rgb[0::3], rgb[1::3], rgb[2::3] = data[2::4], data[1::4], data[0::4]
        return bytes(rgb)

    def pixel(self, x, y):
        return tuple(self.rgb(x, y, 1, 1))

    def screenshot(self, width, height):
        return Screenshot(width, height, self.rgb(0, 0, width, height))
