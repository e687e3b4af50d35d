"""The game under faults of the platform: a console that is closed or whose
reader is gone, fonts taken away, and the window closed at random moments.
The headless game (scripted_game, see programs/scripted_game.cpp) plays
whole games from key scripts; the real one (snake) runs in a window on a
private X server.

usage: test_platform_faults.py SNAKE SCRIPTED_GAME CASE   (CASE: a test_ method, without test_)
SNAKE_CLOSE_SEEDS=<n>[,<n>...] draws the close moments from other seeds than
the fixed ones (each run prints the seeds it used). How long a close takes
is measured by the benchmark (bench/window_bench.py), not here.
"""

import os
import random
import subprocess
import sys
import tempfile
import time
import unittest

from support.cases import run_case
from support.cycle import cycles
from support.game import CLOSING_LINE, close_and_time, go_to, hold_until, start_game, wait_for
from support.xserver import WAIT, XServer, wait_exit


def run_scripted(script, *args, env=None, **kwargs):
    kwargs.setdefault("stdout", subprocess.PIPE)
    kwargs.setdefault("stderr", subprocess.PIPE)
    return subprocess.run([PlatformFaults.args[1], script, *args], env=env, timeout=120, **kwargs)


def fonts_env(folder, font_files):
    """An environment in which fontconfig sees only font_files."""
    fonts = os.path.join(folder, "fonts")
    os.makedirs(fonts)
    for path in font_files:
        os.symlink(path, os.path.join(fonts, os.path.basename(path)))
    conf = os.path.join(folder, "fonts.conf")
    with open(conf, "w") as f:
        f.write(f"<?xml version='1.0'?>\n<fontconfig><dir>{fonts}</dir>"
                f"<cachedir>{os.path.join(folder, 'cache')}</cachedir></fontconfig>\n")
    env = dict(os.environ, FONTCONFIG_FILE=conf)
    env.pop("FONTCONFIG_PATH", None)
    return env


def broken_console(kind):
    """Popen arguments for a console whose reader is gone, or for none at all;
    and what to do once the program has started."""
    if kind == "closed":
        return {"stdout": subprocess.DEVNULL, "preexec_fn": lambda: os.close(1)}, lambda: None
    read_end, write_end = os.pipe()
    os.close(read_end)
    return {"stdout": write_end}, lambda: os.close(write_end)


# How long the game may run in each screen before the close without ending
# by itself: a round with no key needs 70 frames, over 7 s, to reach the wall.
# Each span covers several of the screen's cycles, so the moment falls
# anywhere in a cycle: in its drawing, its key queries or its wait.
CLOSE_WITHIN = {"main menu": cycles(6), "rules screen": cycles(6), "difficulty menu": cycles(6), "round": cycles(15)}
# One start per screen and seed. Other seeds: SNAKE_CLOSE_SEEDS.
CLOSE_SEEDS = (1, 2)


class PlatformFaults(unittest.TestCase):
    args = []  # snake, scripted_game

    def test_broken_console(self):
        """The game's text into a console that is gone: EXIT's closing line
        and a round's report are lost, and the game ends with status 0, on
        the headless backend and in a real window alike."""
        for console in ("reader gone", "closed"):
            for script in ("exit", "easy_first_food"):
                with self.subTest("headless", script=script, stdout=console):
                    kwargs, started = broken_console(console)
                    done = run_scripted(script, **kwargs)
                    started()
                    self.assertEqual(done.returncode, 0, "a negative status is a signal")
                    self.assertEqual(done.stderr, b"")

        def exit_from_menu(x, game):
            go_to(x, "main menu", game)
            hold_until(x, "Down", "main menu", 2, game)
            x.tap("Return")

        with XServer() as x:
            for console in ("reader gone", "closed"):
                for route, play in [("EXIT", exit_from_menu), ("a round", lambda x, game: go_to(x, "round", game))]:
                    with self.subTest("window", route=route, stdout=console):
                        kwargs, started = broken_console(console)
                        game, _ = start_game(x, self.args[0], **kwargs)
                        started()
                        try:
                            play(x, game)
                            self.assertEqual(wait_exit(game), 0, "a negative status is a signal")
                        finally:
                            if game.poll() is None:
                                game.kill()
                                game.wait()

    def test_no_times_font(self):
        """Only a serif without Times' metrics: one warning line, and the game
        plays the same game."""
        serif = subprocess.run(["fc-match", "-f", "%{file}", "DejaVu Serif"], capture_output=True,
                               text=True, check=True).stdout
        self.assertTrue(serif.endswith("DejaVuSerif.ttf"), f"DejaVu Serif not installed: {serif!r}")
        report = self.expected_report()
        with tempfile.TemporaryDirectory() as folder:
            done = run_scripted("easy_first_food", env=fonts_env(folder, [serif]))
        self.assertEqual(done.returncode, 0)
        self.assertEqual(done.stdout, report)
        self.assertRegex(done.stderr.decode(), r"\Asnake: no Times-metric font found; using DejaVu Serif[^\n]*\n\Z")

    def test_no_font_at_all(self):
        """No font at all: one line says so; texts are empty cells, and the
        game plays the same game."""
        report = self.expected_report()
        with tempfile.TemporaryDirectory() as folder:
            done = run_scripted("easy_first_food", env=fonts_env(folder, []))
        self.assertEqual(done.returncode, 0)
        self.assertEqual(done.stdout, report)
        self.assertRegex(done.stderr.decode(), r"\Asnake: no font could be loaded[^\n]*\n\Z")

    def expected_report(self):
        done = run_scripted("easy_first_food")
        self.assertEqual(done.returncode, 0)
        self.assertTrue(done.stdout.endswith(CLOSING_LINE), done.stdout)
        return done.stdout

    def test_close_at_random_moments(self):
        """A close request at a moment drawn from a fixed seed, in each
        screen: the game ends with status 0 and writes nothing, neither
        before the request (no round ended) nor after it (no report, no
        message)."""
        given = os.environ.get("SNAKE_CLOSE_SEEDS", "")
        seeds = [int(s) for s in given.split(",")] if given else list(CLOSE_SEEDS)
        print(f"close moments from SNAKE_CLOSE_SEEDS={','.join(map(str, seeds))}", flush=True)
        with XServer() as x:
            for seed in seeds:
                rnd = random.Random(seed)
                for screen, within in CLOSE_WITHIN.items():
                    wait = rnd.uniform(0, within)
                    with self.subTest(seed=seed, screen=screen, after=round(wait, 3)):
                        game, wid = start_game(x, self.args[0])
                        try:
                            self.close_after(x, game, wid, screen, wait)
                        finally:
                            # A game left running would answer for the next one's window.
                            if game.poll() is None:
                                game.kill()
                                game.wait()

    def close_after(self, x, game, wid, screen, wait):
        go_to(x, screen, game)
        time.sleep(wait)  # the drawn moment itself
        self.assertIsNone(game.poll(), "the game ended before the close request")
        status, _ = close_and_time(x, game, wid)
        print(f"{screen}, closed {wait:.3f} s in: status {status}", flush=True)
        self.assertEqual(status, 0)
        self.assertEqual(game.stdout.read(), b"", "nothing written, before or after the request")
        self.assertEqual(game.stderr.read(), b"")


if __name__ == "__main__":
    sys.exit(run_case(PlatformFaults))
