"""--show-report in a real window on an X server of its own. After a round
the report goes to stdout byte for byte as without the option, then a
message window titled as the game's, standing alone on the screen, shows the
same four lines and one button; Enter, the button or a close request ends
the game with status 0. Where the X server cannot draw the message window
(no core fonts), the game ends at once as without the option.

usage: test_report_window.py SNAKE CASE   (CASE: a test_ method, without test_)
The last screenshot of each wait is left in the working folder as
report_window_<case>.png.
"""

import ctypes
import ctypes.util
import os
import re
import select
import signal
import sys
import time
import unittest

from support.cases import run_case
from support.game import EASY_WALL_REPORT, TITLE
from support.screens import round_picture
from support.xserver import WAIT, XServer, wait_until


class ReportWindowTest(unittest.TestCase):
    args = []  # snake

    def setUp(self):
        self.x = XServer()
        self.x.__enter__()
        self.addCleanup(self.x.__exit__, None, None, None)
        self.shot = f"report_window_{self._testMethodName[len('test_'):]}.png"

    # --- driving the game ---

    def play_easy_round(self):
        """Starts the game with --show-report and plays the round to its end.
        Returns once the whole report is on stdout."""
        # A session of its own: the message window may run in a child process
        # of the game's, and nothing of it may outlive the test.
        self.game = self.x.start([self.args[0], "--show-report"], start_new_session=True)
        self.addCleanup(self.kill_game)
        self.game_window = self.x.wait_for_window(TITLE)
        self.x.give_focus(self.game_window)
        self.x.key_down("Return")
        try:
            self.x.screenshot_until(self.shot, lambda shot: round_picture(shot, "Easy"))
        finally:
            self.x.key_up("Return")
        out = self.read_stdout(len(EASY_WALL_REPORT))
        self.assertEqual(out, EASY_WALL_REPORT)

    def read_stdout(self, size, timeout=WAIT):
        out = b""
        deadline = time.monotonic() + timeout
        fd = self.game.stdout.fileno()
        while len(out) < size:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([fd], [], [], left)[0]:
                self.fail(f"stdout after {timeout} s: {out!r}")
            chunk = os.read(fd, 4096)
            if not chunk:
                self.fail(f"stdout closed after {out!r}, status {self.game.poll()}")
            out += chunk
        return out

    def kill_game(self):
        try:
            os.killpg(self.game.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass

    def visible_windows(self):
        """The shown top-level windows titled as the game's. (Not by xdotool:
        the message window's name is UTF-8 only, which it does not match.)"""
        tree = self.x.run(["xwininfo", "-root", "-children"])
        windows = [int(m.group(1), 16) for m in re.finditer(r"^\s+(0x[0-9a-f]+) \"(.*)\":", tree, re.M)
                   if m.group(2) == TITLE]
        return [wid for wid in windows
                if "Map State: IsViewable" in self.x.run(["xwininfo", "-id", str(wid)])]

    def message_window(self):
        """Waits for the message window: the one window titled as the game's
        on the screen, the game's own window gone, the game still running."""
        def found():
            self.assertIsNone(self.game.poll(), "the game ended before its message window was dismissed")
            windows = self.visible_windows()
            return windows[0] if windows and windows != [self.game_window] else None

        box = wait_until(found, WAIT, "message window")
        self.assertEqual(self.visible_windows(), [box], "the game's window is off the screen")
        return box

    def message_rows(self, box):
        """The box's picture as bands of rows that hold anything but its
        background, top to bottom: (top, bottom, leftmost x, rightmost x)."""
        left, top, width, height = self.x.geometry(box)
        shot = self.x.screenshot(self.shot)
        background = shot.pixel(left + 1, top + 1)
        bands = []
        for y in range(top, top + height):
            xs = [x for x in range(left, left + width) if shot.pixel(x, y) != background]
            if not xs:
                continue
            if bands and bands[-1][1] == y - 1:
                t, _, l, r = bands[-1]
                bands[-1] = (t, y, min(l, xs[0]), max(r, xs[-1]))
            else:
                bands.append((y, y, xs[0], xs[-1]))
        return bands

    def the_game_ends_with_0(self):
        status = self.game.wait(timeout=WAIT)
        self.assertEqual(status, 0, self.game.stderr.read())
        self.assertEqual(self.game.stdout.read(), b"", "nothing after the report")

    def shown_with_four_lines(self):
        box = self.message_window()
        left, top, width, height = self.x.geometry(box)
        self.assertLess((width, height), (1550, 800), "a small window")
        self.assertTrue(0 <= left and left + width <= self.x.width and 0 <= top and top + height <= self.x.height)
        # Drawn a moment after it is mapped: wait for four text lines over one button.
        bands = wait_until(lambda: (lambda b: b if len(b) == 5 else None)(self.message_rows(box)),
                           WAIT, f"four lines and a button in the message window ({self.shot})")
        lines, button = bands[:4], bands[4]
        for t, b, _, _ in lines:
            self.assertLess(b - t, 20, f"a line of text: {bands}")
        self.assertGreater(button[1] - button[0], max(b - t for t, b, _, _ in lines), f"the button: {bands}")
        # The first line keeps its 49 spaces: it starts far right of the others.
        self.assertGreater(lines[0][2] - lines[1][2], 200, f"line 1's indent: {bands}")
        self.assertEqual(len({l for _, _, l, _ in lines[1:]}), 1, f"lines 2 to 4 flush left: {bands}")
        return box, button

    # --- cases ---

    def test_enter(self):
        self.play_easy_round()
        box, _ = self.shown_with_four_lines()
        # As a window manager focuses a new dialog. (Without one, the focus
        # went with the game's window when that left the screen.)
        self.x.give_focus(box)
        self.x.run(["xdotool", "windowfocus", "--sync", str(box)])
        self.x.tap("Return")
        self.the_game_ends_with_0()

    def test_button(self):
        self.play_easy_round()
        _, (top, bottom, left, right) = self.shown_with_four_lines()
        self.x.run(["xdotool", "mousemove", str((left + right) // 2), str((top + bottom) // 2), "click", "1"])
        self.the_game_ends_with_0()

    def test_close_request(self):
        self.play_easy_round()
        box, _ = self.shown_with_four_lines()
        self.x.close_request(box)
        self.the_game_ends_with_0()

    def test_no_fonts_for_it(self):
        # The server keeps only its built-in fixed font, which the message
        # window does not take: the game ends as without the option.
        set_font_path(self.x.display, [b"built-ins"])
        self.play_easy_round()
        self.the_game_ends_with_0()
        self.assertEqual(self.visible_windows(), [])


def set_font_path(display, directories):
    x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XSetFontPath.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.c_int]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = x.XOpenDisplay(display.encode())
    if not dpy:
        raise RuntimeError(f"cannot open display {display}")
    try:
        x.XSetFontPath(dpy, (ctypes.c_char_p * len(directories))(*directories), len(directories))
        x.XSync(dpy, False)
    finally:
        x.XCloseDisplay(dpy)


if __name__ == "__main__":
    sys.exit(run_case(ReportWindowTest))
