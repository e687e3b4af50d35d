"""The game itself (build/snake) under faults of the platform, in a real
window on a private X server: no display, a closed or broken console, and
the window closed at random moments.

usage: test_window_faults.py SNAKE CASE   (CASE: a test_ method, without test_)
SNAKE_CLOSE_SEED=<n> replays the moments of an earlier run.
"""

import os
import random
import subprocess
import sys
import time
import unittest

from support.cases import run_case
from support.xserver import XServer

TITLE = "Windows BGI"
CYCLE = 0.1  # one menu cycle or round frame, at least


def env_without_display():
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
        env.pop(name, None)
    return env


def start_game(x, **kwargs):
    proc = x.start([WindowFaults.args[0]], **kwargs)
    wid = x.wait_for_window(TITLE)
    x.give_focus(wid)
    return proc, wid


def press(x, *keys):
    """Each key tapped, three cycles apart, so each screen reads it. "Down+"
    holds Down for five cycles: the menus ask Down once for each entry it
    could move from, and a tap is used up by the first of those questions."""
    for key in keys:
        if key.endswith("+"):
            x.key_down(key[:-1])
            time.sleep(5 * CYCLE)
            x.key_up(key[:-1])
        else:
            x.tap(key)
        time.sleep(3 * CYCLE)


LIGHTCYAN, GREEN, CYAN = (128, 255, 255), (0, 128, 0), (0, 128, 128)


def showing(shot, left, top):
    """Which screen the window shows, by pixels no text covers: the main
    menu's frame, the box around USOR, the field's top-left wall."""
    def at(px, py):
        return shot.pixel(left + px, top + py)
    if at(500, 150) == LIGHTCYAN:
        return "main menu"
    if at(650, 240) == GREEN:
        return "difficulty menu"
    if at(10, 10) == CYAN:
        return "round"
    return "rules screen"


# Where the game is when the window closes: the keys that take it there, and
# how long it may then run before the close without ending by itself.
SCREENS = {
    "main menu": ((), 2.0),
    "rules screen": (("Down", "Return"), 2.0),
    "difficulty menu": (("Return",), 2.0),
    # With no key the snake needs 70 frames, over 7 s, to reach the wall.
    "round": (("Return", "Return"), 5.0),
}


class WindowFaults(unittest.TestCase):
    args = []  # snake

    def test_no_display(self):
        done = subprocess.run([self.args[0]], env=env_without_display(), capture_output=True, text=True, timeout=30)
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stdout, "")
        self.assertRegex(done.stderr, r"\A[^\n]*display[^\n]*\n\Z", "one line saying why")

    def test_broken_console(self):
        """The game's text into a console that is gone: EXIT's closing line
        and a round's report are lost, and the game ends with status 0."""
        with XServer() as x:
            for keys, what in [(("Down+", "Return"), "EXIT"), (("Return", "Return"), "a round")]:
                for console in ("reader gone", "closed"):
                    with self.subTest(what, stdout=console):
                        if console == "closed":
                            proc, _ = start_game(x, stdout=subprocess.DEVNULL, preexec_fn=lambda: os.close(1))
                        else:
                            read_end, write_end = os.pipe()
                            os.close(read_end)
                            proc, _ = start_game(x, stdout=write_end)
                            os.close(write_end)
                        try:
                            press(x, *keys)
                            self.assertEqual(proc.wait(timeout=30), 0, "a negative status is a signal")
                        finally:
                            if proc.poll() is None:
                                proc.kill()
                                proc.wait()

    def test_close_at_random_moments(self):
        seed = int(os.environ.get("SNAKE_CLOSE_SEED", time.time_ns() % 1_000_000))
        print(f"close moments from SNAKE_CLOSE_SEED={seed}", flush=True)
        rnd = random.Random(seed)
        with XServer() as x:
            for i, screen in enumerate(list(SCREENS) * 5):
                keys, longest = SCREENS[screen]
                wait = rnd.uniform(0, longest)
                with self.subTest(i, screen=screen, after=round(wait, 3)):
                    proc, wid = start_game(x)
                    try:
                        self.close_after(x, proc, wid, i, screen, keys, wait)
                    finally:
                        # A game left running would answer for the next one's window.
                        if proc.poll() is None:
                            proc.kill()
                            proc.wait()

    def close_after(self, x, proc, wid, i, screen, keys, wait):
        press(x, *keys)
        left, top, _, _ = x.geometry(wid)
        deadline = time.monotonic() + 2
        while (shows := showing(x.screenshot(f"close_{i}.png"), left, top)) != screen:
            self.assertLess(time.monotonic(), deadline, f"the window shows the {shows}")
        time.sleep(wait)
        self.assertIsNone(proc.poll(), "the game ended before the close request")
        x.close_request(wid)
        sent = time.monotonic()
        status = proc.wait(timeout=5)
        elapsed = time.monotonic() - sent
        print(f"{screen}, closed {wait:.3f} s in: status {status}, gone in {elapsed * 1000:.0f} ms", flush=True)
        self.assertEqual(status, 0)
        self.assertLess(elapsed, 0.2)
        self.assertEqual(proc.stdout.read(), b"", "nothing written, before or after the request")
        self.assertEqual(proc.stderr.read(), b"")


if __name__ == "__main__":
    sys.exit(run_case(WindowFaults))
