"""--show-report in a real window on an X server of its own. After a round
the report goes to stdout byte for byte as without the option, then a small
window of the game's, titled as the game's, standing alone on the screen,
shows the report's first three lines (not the closing line, whose restart
keys do nothing there) over two buttons, play again and close. It carries
the game's class, icon and process id, is transient for the game's window,
and takes the keyboard when it opens: Enter closes it with or without a
window manager, but an Enter held since the round shows it only once it is
pressed again. Enter, Esc, the close button or a close request ends the game
with status 0; J plays again: a new run of the game, with the same options,
in a new window, its report on the same output.

usage: test_report_window.py SNAKE WINDOW_CLASS CASE   (CASE: a test_ method, without test_)
The last screenshot of each wait is left in the working folder as
report_window_<case>.png.
"""

import ctypes
import ctypes.util
import os
import re
import select
import signal
import subprocess
import sys
import time
import unittest

from support.cases import run_case
from support.game import EASY_WALL_REPORT, TITLE
from support.screens import InWindow, content_bands, pause_notice, round_picture
from support.xserver import WAIT, XServer, wait_until

# What the window shows: the report less its closing line.
SHOWN_LINES = EASY_WALL_REPORT.decode().split("\n")[:3]


class ReportWindowTest(unittest.TestCase):
    args = []  # snake, window class

    def setUp(self):
        self.x = XServer()
        self.x.__enter__()
        self.addCleanup(self.x.__exit__, None, None, None)
        self.shot = f"report_window_{self._testMethodName[len('test_'):]}.png"

    # --- driving the game ---

    def start_window_manager(self):
        self.x.start(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: "window id" in self.x.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]),
                   WAIT, "openbox")

    def play_easy_round(self, hold_enter=False, window_manager=False, enter="Return"):
        """Starts the game with --show-report and plays the round to its end:
        Enter (the `enter` key) held takes the menus into an easy round, which
        runs into the right wall. With hold_enter, Enter stays down until the
        test lets it go; with window_manager, openbox starts while the round
        runs (the round's picture is read where the bare server puts the
        window), and the round, if paused as its window is framed, goes on
        with P. Returns once the whole report is on stdout."""
        # A session of its own: nothing of the game may outlive the test.
        self.game = self.x.start([self.args[0], "--show-report"], start_new_session=True)
        self.addCleanup(self.kill_game)
        self.game_window = self.x.wait_for_window(TITLE, proc=self.game)
        self.x.give_focus(self.game_window)
        self.x.key_down(enter)
        try:
            # The round ends by itself: its last picture may be gone already.
            self.x.screenshot_until(self.shot, lambda shot: round_picture(shot, "Easy") if self.game.poll() is None
                                    else self.fail(f"the game ended with status {self.game.returncode} "
                                                   "before its round was seen"))
        finally:
            if not hold_enter:
                self.x.key_up(enter)
        if hold_enter:
            self.addCleanup(self.x.key_up, enter)
        if window_manager:
            self.start_window_manager()
            # Framed, the window may lose the keyboard for long enough to
            # pause the game: back in it, P goes on. Either the notice shows
            # or the round runs on to its report.
            self.x.run(["xdotool", "windowactivate", "--sync", str(self.game_window)])

            def paused_or_over():
                if select.select([self.game.stdout], [], [], 0.05)[0]:
                    return "over"
                shot = InWindow(self.x.screenshot(), *self.x.geometry(self.game_window)[:2])
                return "paused" if not pause_notice(shot) else None

            if wait_until(paused_or_over, WAIT, "the pause's notice or the report") == "paused":
                self.x.tap("p")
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
        """The shown client windows titled as the game's, at any depth (a
        window manager puts them in frames of its own)."""
        # A window that goes while xwininfo walks the tree (one a window
        # manager takes into a frame) fails the walk: walk it again. One gone
        # before its own look is not shown.
        def xwininfo(*args):
            done = subprocess.run(["xwininfo", *args], env=self.x.env, capture_output=True, text=True)
            return done.stdout if done.returncode == 0 else None

        tree = wait_until(lambda: xwininfo("-root", "-tree"), WAIT, "a walk of the window tree")
        windows = [int(m.group(1), 16) for m in re.finditer(r"^\s+(0x[0-9a-f]+) \"(.*)\":", tree, re.M)
                   if m.group(2) == TITLE]
        return [wid for wid in windows if "Map State: IsViewable" in (xwininfo("-id", str(wid)) or "")]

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
        return content_bands(self.x.screenshot(self.shot), *self.x.geometry(box))

    def the_game_ends_with_0(self):
        status = self.game.wait(timeout=WAIT)
        self.assertEqual(status, 0, self.game.stderr.read())
        self.assertEqual(self.game.stdout.read(), b"", "nothing after the report")

    def shown_with_three_lines(self):
        box = self.message_window()
        left, top, width, height = self.x.geometry(box)
        self.assertLess((width, height), (1550, 800), "a small window")
        self.assertTrue(0 <= left and left + width <= self.x.width and 0 <= top and top + height <= self.x.height)
        # Drawn a moment after it is mapped: wait for three text lines over a row of buttons.
        bands = wait_until(lambda: (lambda b: b if len(b) == 4 else None)(self.message_rows(box)),
                           WAIT, f"three lines and a button in the message window ({self.shot})")
        lines, button = bands[:3], bands[3]
        for t, b, _, _ in lines:
            self.assertLess(b - t, 40, f"a line of text: {bands}")
        self.assertGreater(button[1] - button[0], max(b - t for t, b, _, _ in lines), f"the button: {bands}")
        # The first line keeps its 49 spaces: it starts far right of the others.
        self.assertGreater(lines[0][2] - lines[1][2], 200, f"line 1's indent: {bands}")
        self.assertLessEqual(abs(lines[1][2] - lines[2][2]), 3, f"lines 2 and 3 flush left: {bands}")
        return box, button

    def belongs_to_the_game(self, box):
        """The box carries the game's class, icon and process, and is
        transient for the game's window."""
        props = self.x.run(["xprop", "-id", str(box), "WM_CLASS", "_NET_WM_PID", "WM_TRANSIENT_FOR",
                            "_NET_WM_ICON"])
        window_class = self.args[1]
        self.assertIn(f'WM_CLASS(STRING) = "{window_class}", "{window_class}"', props)
        self.assertIn(f"_NET_WM_PID(CARDINAL) = {self.game.pid}", props)
        transient = re.search(r"WM_TRANSIENT_FOR\(WINDOW\): window id # (0x[0-9a-f]+)", props)
        self.assertTrue(transient, props[:300])
        self.assertEqual(int(transient.group(1), 16), self.game_window)
        self.assertRegex(props, r"_NET_WM_ICON\(CARDINAL\) = \s*Icon \(64 x 64\)", "the game's icon")
        # The game's own window carries the same class.
        self.assertIn(f'"{window_class}"', self.x.run(["xprop", "-id", str(self.game_window), "WM_CLASS"]))

    def has_the_keyboard(self, box):
        wait_until(lambda: int(self.x.run(["xdotool", "getwindowfocus", "-f"]).split()[0]) == box,
                   WAIT, "the message window with the keyboard")

    # --- cases ---

    def test_enter_without_window_manager(self):
        # Nothing focuses the box for it, and the pointer is elsewhere.
        self.play_easy_round()
        box, _ = self.shown_with_three_lines()
        self.belongs_to_the_game(box)
        self.x.run(["xdotool", "mousemove", "0", "0"])
        self.has_the_keyboard(box)
        self.x.tap("Return")
        self.the_game_ends_with_0()

    def test_enter_with_window_manager(self):
        self.play_easy_round(window_manager=True)
        box, _ = self.shown_with_three_lines()
        self.belongs_to_the_game(box)
        self.has_the_keyboard(box)
        self.x.tap("Return")
        self.the_game_ends_with_0()

    def enter_held_from_the_round(self, enter):
        # Enter held through the round's end: the box opens and stays, key
        # down and repeating, until Enter is let go and pressed again.
        self.play_easy_round(hold_enter=True, enter=enter)
        box, _ = self.shown_with_three_lines()
        self.has_the_keyboard(box)
        held_until = time.monotonic() + 1.5  # past the server's auto-repeat delay
        while time.monotonic() < held_until:
            self.assertIsNone(self.game.poll(), "the held Enter closed the report")
            time.sleep(0.1)
        self.assertEqual(self.visible_windows(), [box])
        self.x.key_up(enter)
        self.assertIsNone(self.game.poll(), "letting Enter go closed the report")
        self.x.tap(enter)
        self.the_game_ends_with_0()

    def test_enter_held_from_the_round(self):
        self.enter_held_from_the_round("Return")

    def test_keypad_enter_held_from_the_round(self):
        # The keypad's Enter plays the round as Enter does, and held from
        # it, keeps the report's window open as Enter does.
        self.enter_held_from_the_round("KP_Enter")

    def test_button(self):
        # Drawn with the game's own text: the X server's core fonts play no
        # part, so a server with none but its built-in font shows it too.
        set_font_path(self.x.display, [b"built-ins"])
        self.play_easy_round()
        _, (top, bottom, left, right) = self.shown_with_three_lines()
        # Close is the right-hand one of the two.
        self.x.run(["xdotool", "mousemove", str((left + 3 * right) // 4), str((top + bottom) // 2), "click", "1"])
        self.the_game_ends_with_0()

    def test_play_again(self):
        # J: this run ends, a new one opens its window and plays a round,
        # whose report comes on the same output; its report window closes on Esc.
        self.play_easy_round()
        box, _ = self.shown_with_three_lines()
        self.has_the_keyboard(box)
        self.x.tap("j")
        self.assertEqual(self.game.wait(timeout=WAIT), 0, "the first run's status")
        again = wait_until(lambda: (lambda w: w[0] if w and w != [box] else None)(self.visible_windows()),
                           WAIT, "the new run's window")
        props = self.x.run(["xprop", "-id", str(again), "_NET_WM_PID"])
        self.assertNotIn(str(self.game.pid), props, "a new process")
        self.game_window = again
        self.x.give_focus(again)
        self.x.key_down("Return")
        try:
            self.x.screenshot_until(self.shot, lambda shot: round_picture(shot, "Easy"))
        finally:
            self.x.key_up("Return")
        self.assertEqual(self.read_stdout(len(EASY_WALL_REPORT)), EASY_WALL_REPORT)
        second = wait_until(lambda: (lambda w: w[0] if w and w != [again] else None)(self.visible_windows()),
                            WAIT, "the new run's message window")
        self.has_the_keyboard(second)
        self.x.tap("Escape")
        wait_until(lambda: not self.visible_windows(), WAIT, "every window closed")
        self.assertEqual(self.game.stdout.read(), b"", "nothing after the second report")

    def test_close_request(self):
        self.play_easy_round()
        box, _ = self.shown_with_three_lines()
        self.x.close_request(box)
        self.the_game_ends_with_0()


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
