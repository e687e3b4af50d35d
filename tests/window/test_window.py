"""The kit in a real window: window_demo (see window_demo.cpp) on a private X
server, checked as the user and the window manager see it.

usage: test_window.py WINDOW_DEMO SNAKE CASE   (CASE: a test_ method, without test_)
Screenshots are left in the working folder as window_<case>_<n>.png.
"""

import ctypes
import os
import re
import subprocess
import sys
import unittest

from support.cases import run_case
from support.game import close_and_time
from support.cycle import cycles
from support.screens import BLACK, BLUE, GREEN, LIGHTCYAN, RED, WHITE, YELLOW, pause_notice
from support.xserver import WAIT, LineReader, XServer

TITLE = "Windows BGI"
WIDTH, HEIGHT = 1550, 800
POINTER_ROOT = 1  # X's focus to whichever window the pointer is in, and its revert-to


# Page 0 of the demo: (x, y, colour, what the pixel shows).
DEMO_PROBES = [
    (100, 100, GREEN, "bar's top-left corner"),
    (199, 149, GREEN, "bar's last pixel"),
    (200, 120, BLACK, "bar's right column stays outside"),
    (150, 150, BLACK, "bar's bottom row stays outside"),
    (300, 100, LIGHTCYAN, "rectangle's top-left corner"),
    (400, 100, LIGHTCYAN, "rectangle's top-right corner"),
    (300, 180, LIGHTCYAN, "rectangle's bottom-left corner"),
    (400, 180, LIGHTCYAN, "rectangle's bottom-right corner"),
    (350, 140, BLACK, "rectangle's inside"),
    (401, 180, BLACK, "right of the rectangle"),
    (400, 181, BLACK, "below the rectangle"),
    (560, 125, WHITE, "arrow's tip, in the outline colour"),
    (561, 125, BLACK, "right of the arrow's tip"),
    (500, 125, WHITE, "arrow's back edge"),
    (520, 125, YELLOW, "arrow's inside, in the fill colour"),
    (80, 280, RED, "red bar under the text"),
    (599, 399, RED, "red bar's last pixel"),
    (100, 300, BLACK, "text cell's top-left corner"),
    (99, 300, RED, "left of the text cell"),
    (100, 299, RED, "above the text cell"),
    # Page 1 is drawn but not shown.
    (1549, 799, BLACK, "bottom-right corner, white on the hidden page"),
    (0, 0, BLACK, "top-left corner, blue on the hidden page"),
]


def keys_read(line):
    """What one of the demo's lines says its cycle read: "-" or the codes."""
    return line.split(" keys ")[1]


def waited_us(line):
    """How long one of the demo's lines says its delay took, in microseconds."""
    return int(line.split(" waited ")[1].split()[0])


def env_without_display():
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
        env.pop(name, None)
    return env


class WindowTest(unittest.TestCase):
    args = []  # window_demo, snake

    def start_demo(self, x, *args):
        # Long enough for any wait on a busy machine; the test stops it.
        proc = x.start([self.args[0], "--seconds", "600", *args])
        wid = x.wait_for_window(TITLE, proc=proc)
        lines = LineReader(proc.stderr)
        lines.next()  # the first delay has shown page 0
        return proc, wid, lines

    def reads_change(self, lines, before, after):
        """Reads the demo's lines until one reads `after`; every line until
        then still reads `before` (the event may reach the window a few
        cycles after it was sent)."""
        read = [keys_read(line) for line in lines.until(lambda line: keys_read(line) != before)]
        self.assertEqual(read[-1], after, read)

    def runs_unpaused(self, x, lines, count):
        """Reads `count` of the demo's lines in a row. A window away from the
        keyboard for long enough pauses, even once it has the keyboard back,
        if it reads the loss late: then no line comes, and P goes on."""
        in_a_row = 0
        while in_a_row < count:
            try:
                lines.next(timeout=cycles(10))
                in_a_row += 1
            except TimeoutError:
                x.screenshot_until("window_keys_paused.png", pause_notice)
                x.tap("p")
                in_a_row = 0

    def window_rows(self, shot, left, top):
        return [shot._rgb[3 * ((top + y) * shot.width + left):3 * ((top + y) * shot.width + left + WIDTH)]
                for y in range(HEIGHT)]

    def test_geometry(self):
        for left, top in [(0, 0), (30, 20)]:
            with self.subTest(at=(left, top)), XServer() as x:
                proc, wid, _ = self.start_demo(x, "--at", f"{left},{top}")
                self.assertEqual(x.geometry(wid), (left, top, WIDTH, HEIGHT))
                hints = x.run(["xprop", "-id", str(wid), "WM_NORMAL_HINTS"])
                # The player may resize it; the picture follows.
                self.assertNotIn("maximum size", hints, "resizable")
                icon = x.run(["xprop", "-id", str(wid), "_NET_WM_ICON"])
                self.assertIn("Icon (16 x 16)", icon, "the demo's icon")
                # The window surface alone, no GL driver behind it.
                with open(f"/proc/{proc.pid}/maps") as maps:
                    gl = [line for line in maps if re.search(r"libGL|libEGL|_dri\.so|libgallium", line)]
                self.assertEqual(gl, [])

    def test_picture(self):
        with XServer() as x:
            _, wid, _ = self.start_demo(x)
            left, top, _, _ = x.geometry(wid)

            def page_0(shot):
                return [f"({px}, {py}) {what}: {shot.pixel(left + px, top + py)}, want {colour}"
                        for px, py, colour, what in DEMO_PROBES if shot.pixel(left + px, top + py) != colour]

            first = x.screenshot_until("window_picture_1.png", page_0)
            self.check_text_cell(first, left, top)

            blue_row, white_end = bytes(BLUE) * WIDTH, bytes(BLUE) * 1500 + bytes(WHITE) * 50

            def page_1(shot):
                return [f"row {y} of page 1" for y, row in enumerate(self.window_rows(shot, left, top))
                        if row != (white_end if y >= 760 else blue_row)][:5]

            x.give_focus(wid)
            x.tap("Return")
            x.screenshot_until("window_picture_2.png", page_1)

            x.tap("Return")
            first_rows = self.window_rows(first, left, top)
            x.screenshot_until("window_picture_3.png", lambda shot: [] if self.window_rows(shot, left, top) == first_rows
                               else ["page 0 shown again differs from its first showing"])

    def check_text_cell(self, shot, left, top):
        """ "START GAME" at (100, 300), size 4, yellow, over the red bar: its
        cell is an opaque black box 32 pixels high with yellow glyphs in it,
        unsmoothed; the red around it is untouched."""
        def at(px, py):
            return shot.pixel(left + px, top + py)

        height = next(y for y in range(300, 340) if at(100, y) == RED) - 300
        self.assertLessEqual(abs(height - 32), 1, "cell height at size 4")
        width = next(xx for xx in range(100, 600) if at(xx, 300) == RED) - 100
        self.assertGreater(width, 100, "cell width of START GAME")
        colours = {at(px, py) for px in range(100, 100 + width) for py in range(300, 300 + height)}
        self.assertEqual(colours, {BLACK, YELLOW}, "inside the cell: black and the text colour only")
        around = {at(px, py) for px in range(80, 600) for py in list(range(280, 300)) + list(range(300 + height, 400))}
        self.assertEqual(around, {RED}, "the text drew outside its cell")

    def test_keys(self):
        taps = [("Return", "0D"), ("KP_Enter", "0D"), ("Left", "25"), ("Up", "26"), ("Right", "27"), ("Down", "28")]
        with XServer() as x:
            _, wid, lines = self.start_demo(x)
            x.give_focus(wid)
            for key, code in taps:
                with self.subTest(key=key):
                    x.tap(key)
                    # Between two queries: seen by exactly one of them, and as itself.
                    self.reads_change(lines, "-", code)
                    self.assertEqual([keys_read(line) for line in lines.skip(3)], ["-"] * 3, "read once")

            # Held across queries, past the X server's auto-repeat delay: read
            # as down at every query; released: up at once, with no press left
            # over from the repeats.
            x.key_down("Left")
            self.reads_change(lines, "-", "25")
            self.assertEqual([keys_read(line) for line in lines.skip(12)], ["25"] * 12, "held")
            # Another key tapped meanwhile is a press of its own, however
            # the held key's repeats are dropped.
            x.tap("Up")
            self.reads_change(lines, "25", "25 26")
            self.assertEqual(keys_read(lines.next()), "25", "the tap read once")
            x.key_up("Left")
            self.reads_change(lines, "25", "-")
            self.assertEqual([keys_read(line) for line in lines.skip(5)], ["-"] * 5, "released")

            # Held as the window loses the keyboard (to the root window, the
            # pointer out of the window) and let go elsewhere: pressed again
            # once the window has the keyboard back, it is a press.
            x.key_down("Left")
            self.reads_change(lines, "-", "25")
            x.run(["xdotool", "mousemove", str(x.width - 5), str(x.height - 5)])
            connection = x._x()
            connection._x.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
            connection._x.XSetInputFocus(connection._dpy, POINTER_ROOT, POINTER_ROOT, 0)
            connection._x.XSync(connection._dpy, False)
            self.reads_change(lines, "25", "-")
            x.key_up("Left")
            x.give_focus(wid)
            self.runs_unpaused(x, lines, 10)
            x.tap("Left")
            self.reads_change(lines, "-", "25")

    def test_close(self):
        with XServer() as x:
            proc, wid, _ = self.start_demo(x)
            status, took = close_and_time(x, proc, wid)
            self.assertEqual(status, 0)
            self.assertLess(took, 0.2, "from the close request to the end")
            self.assertEqual(proc.stdout.read(), b"", "buffered stdout must not be flushed on close")

    def test_delays_are_never_short(self):
        """No delay() ends before its milliseconds have passed since the call:
        waking for events (keys tapped and held past the auto-repeat delay,
        pages swapped, which presents a whole picture) and sleeping to the
        deadline on X, and SDL's own wait, which counts whole milliseconds,
        with no X server (SDL's dummy driver)."""
        demo = self.args[0]
        for ms in (100, 3):
            with self.subTest("X", ms=ms), XServer() as x:
                proc, wid, lines = self.start_demo(x, "--delay", str(ms))
                x.give_focus(wid)
                waited = [waited_us(lines.next())]
                for key in ("Left", "Return", "Up", "Return"):
                    x.tap(key)
                    waited += [waited_us(line) for line in lines.skip(3)]
                x.key_down("Down")
                waited += [waited_us(line) for line in lines.skip(max(12, 1200 // ms))]
                x.key_up("Down")
                self.assertGreaterEqual(min(waited), 1000 * ms, f"delay({ms}) took {sorted(waited)[:5]} us")
            with self.subTest("SDL's wait", ms=ms):
                env = dict(os.environ, SDL_VIDEODRIVER="dummy")
                done = subprocess.run([demo, "--seconds", "1", "--delay", str(ms)], env=env, capture_output=True,
                                      text=True, timeout=WAIT)
                self.assertEqual(done.returncode, 0, done.stderr)
                waited = [waited_us(line) for line in done.stderr.splitlines() if line.startswith("shows ")]
                self.assertGreater(len(waited), 5)
                self.assertGreaterEqual(min(waited), 1000 * ms, f"delay({ms}) took {sorted(waited)[:5]} us")

    def test_no_display(self):
        """No display to open a window on: status 1, nothing on stdout, one
        line on stderr saying why; the demo and the game alike."""
        demo, snake = self.args
        for name, command in [("window_demo", [demo, "--seconds", "1"]), ("snake", [snake])]:
            with self.subTest(name):
                done = subprocess.run(command, env=env_without_display(), capture_output=True, text=True,
                                      timeout=WAIT)
                self.assertEqual(done.returncode, 1)
                self.assertEqual(done.stdout, "")
                self.assertRegex(done.stderr, r"\A[^\n]*display[^\n]*\n\Z", "one line saying why")


if __name__ == "__main__":
    sys.exit(run_case(WindowTest))
