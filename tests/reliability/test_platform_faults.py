"""The game under faults of the platform: a console that is closed or whose
reader is gone, fonts taken away, the window closed at random moments, the
display lost while it plays, and video drivers that show no window.
The headless game (scripted_game, see programs/scripted_game.cpp) plays
whole games from key scripts; the real one (snake) runs in a window on a
private X server.

usage: test_platform_faults.py SNAKE SCRIPTED_GAME CASE   (CASE: a test_ method, without test_)
SNAKE_CLOSE_SEEDS=<n>[,<n>...] draws the close moments from other seeds than
the fixed ones (each run prints the seeds it used). How long a close takes
is measured by the benchmark (bench/window_bench.py), not here.
"""

import array
import fcntl
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import termios
import time
import unittest

from support.cases import run_case
from support.cycle import cycles
from support.game import CLOSE_LIMIT, CLOSING_LINE, EASY_WALL_REPORT, close_and_time, go_to, hold_until, start_game, step, wait_for
from support.xserver import WAIT, XServer, wait_exit, wait_until


def run_scripted(script, *args, env=None, **kwargs):
    kwargs.setdefault("stdout", subprocess.PIPE)
    kwargs.setdefault("stderr", subprocess.PIPE)
    return subprocess.run([PlatformFaults.args[1], script, *args], env=env, timeout=120, **kwargs)


def fonts_env(folder, font_files, copy=False):
    """An environment in which fontconfig sees only font_files (links to
    them, or copies to spoil)."""
    fonts = os.path.join(folder, "fonts")
    os.makedirs(fonts)
    for path in font_files:
        (shutil.copy if copy else os.symlink)(path, os.path.join(fonts, os.path.basename(path)))
    conf = os.path.join(folder, "fonts.conf")
    with open(conf, "w") as f:
        f.write(f"<?xml version='1.0'?>\n<fontconfig><dir>{fonts}</dir>"
                f"<cachedir>{os.path.join(folder, 'cache')}</cachedir></fontconfig>\n")
    env = dict(os.environ, FONTCONFIG_FILE=conf)
    env.pop("FONTCONFIG_PATH", None)
    return env


# What the game says when its text cannot be written.
LOST_OUTPUT = r"\Asnake: standard output could not be written \([^\n]+\): the game's text is lost\n\Z"


def broken_console(kind):
    """Popen arguments for a console whose reader is gone, that is full, or
    for none at all; and what to do once the program has started."""
    if kind == "closed":
        return {"stdout": subprocess.DEVNULL, "preexec_fn": lambda: os.close(1)}, lambda: None
    if kind == "full":
        full = open("/dev/full", "wb")
        return {"stdout": full}, full.close
    read_end, write_end = os.pipe()
    os.close(read_end)
    return {"stdout": write_end}, lambda: os.close(write_end)


def nearly_full_pipe(blocking):
    """A pipe of 16 pages with 15 of them filled: the next write takes the
    last page, and then nothing goes in until the reader reads. Returns its
    ends and how much it holds."""
    read_end, write_end = os.pipe()
    fcntl.fcntl(write_end, fcntl.F_SETPIPE_SZ, 16 * 4096)
    for _ in range(15):
        os.write(write_end, bytes(4096))  # a page each
    os.set_blocking(write_end, blocking)
    return read_end, write_end, 15 * 4096


def unread(read_end):
    """How many bytes the pipe holds."""
    count = array.array("i", [0])
    fcntl.ioctl(read_end, termios.FIONREAD, count)
    return count[0]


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
        """The game's text into a console that is gone or full: EXIT's
        closing line or a round's report cannot be written, and the game says
        so in one line and ends with status 3, on the headless backend and in
        a real window alike."""
        for console in ("reader gone", "closed", "full"):
            for script in ("exit", "easy_first_food"):
                with self.subTest("headless", script=script, stdout=console):
                    kwargs, started = broken_console(console)
                    done = run_scripted(script, **kwargs)
                    started()
                    self.assertEqual(done.returncode, 3, "a negative status is a signal")
                    self.assertRegex(done.stderr.decode(), LOST_OUTPUT)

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
                            self.assertEqual(wait_exit(game), 3, "a negative status is a signal")
                            self.assertRegex(game.stderr.read().decode(), LOST_OUTPUT)
                        finally:
                            if game.poll() is None:
                                game.kill()
                                game.wait()

    def test_slow_console(self):
        """A console that takes the report only when its reader comes back to
        it: a full pipe, non-blocking (headless) or blocking (in a window).
        The game waits for it and the whole report arrives, status 0; while it
        waits, a close request still ends it at once."""
        for where, blocking, then in [("headless", False, "drain"), ("window", True, "drain"),
                                      ("window", True, "close")]:
            with self.subTest(where, blocking=blocking, then=then):
                read_end, write_end, filled = nearly_full_pipe(blocking)
                x = XServer().__enter__() if where == "window" else None
                try:
                    if x:
                        game, wid = start_game(x, self.args[0], stdout=write_end)
                        go_to(x, "round", game)
                    else:
                        game = subprocess.Popen([self.args[1], "easy_first_food"], stdout=write_end,
                                                stderr=subprocess.PIPE)
                    os.close(write_end)
                    report = EASY_WALL_REPORT if x else self.expected_report()
                    first_line = report.index(b"\n") + 1
                    # The first line goes in; the rest waits for the reader.
                    wait_until(lambda: game.poll() is not None or unread(read_end) >= filled + first_line,
                               what="the report's first line in the pipe")
                    self.assertIsNone(game.poll(), "the game did not wait for its console")
                    self.assertEqual(unread(read_end), filled + first_line)
                    if then == "close":
                        status, took = close_and_time(x, game, wid)
                        self.assertLess(took, CLOSE_LIMIT)
                        self.assertEqual(os.read(read_end, filled + first_line)[filled:], report[:first_line])
                    else:
                        got = b""
                        while chunk := os.read(read_end, 65536):
                            got += chunk
                        status = wait_exit(game)
                        self.assertEqual(got[filled:], report)
                    self.assertEqual(status, 0)
                    self.assertEqual(game.stderr.read(), b"")
                finally:
                    os.close(read_end)
                    if game.poll() is None:
                        game.kill()
                        game.wait()
                    if x:
                        x.__exit__(None, None, None)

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

    def test_bad_fonts(self):
        """The Times-metric font that fontconfig lists gone, unreadable, cut
        short, damaged, or replaced by something that is not a font file, and
        no font at all: one line on stderr naming the file and what is wrong,
        and the game draws the same pictures from its own copy of the face,
        never hanging (fontconfig itself blocks on a FIFO it has to scan)."""
        face = subprocess.run(["fc-match", "-f", "%{file}", "Times New Roman:style=Regular"],
                              capture_output=True, text=True, check=True).stdout
        good = run_scripted("easy_first_food", "--pictures")
        self.assertEqual(good.returncode, 0)
        report, pictures = good.stdout, good.stderr.decode()

        def unreadable(path):
            os.remove(path)
            if os.geteuid() == 0:  # root reads any file: a link to itself cannot be opened
                os.symlink(path, path)
                return "Too many levels of symbolic links"
            with open(path, "w"):
                os.chmod(path, 0)
            return "Permission denied"

        def cut_short(path):
            os.truncate(path, os.path.getsize(path) // 2)
            return "cut short: its table '....' ends past the end of the file"

        def damaged(path):
            with open(path, "r+b") as f:
                f.write(bytes(200))
            return "damaged: it is no font FreeType can read"

        def replaced(make, why):
            def replace(path):
                os.remove(path)
                make(path)
                return why
            return replace

        cases = {
            "gone": (replaced(lambda path: None, "No such file or directory"), True),
            "unreadable": (unreadable, True),
            "cut short": (cut_short, True),
            "damaged": (damaged, True),
            "a FIFO": (replaced(os.mkfifo, "a FIFO, not a font file"), True),
            "a directory": (replaced(os.mkdir, "a directory, not a font file"), True),
            "a FIFO fontconfig has to scan": (replaced(os.mkfifo, "a FIFO, not a font file (fontconfig waits on it "
                                                      "for good)"), False),
        }
        instead = "; the texts are drawn with the game's own copy of its face\n"
        for kind, (spoil, cached) in cases.items():
            with self.subTest(kind), tempfile.TemporaryDirectory() as folder:
                env = fonts_env(folder, [face], copy=True)
                fonts = os.path.join(folder, "fonts")
                path = os.path.join(fonts, os.path.basename(face))
                if cached:  # fontconfig lists the file as it was, and trusts its cache
                    subprocess.run(["fc-cache"], env=env, check=True, timeout=120)
                before = os.stat(fonts)
                why = spoil(path)
                os.utime(fonts, ns=(before.st_atime_ns, before.st_mtime_ns))
                done = run_scripted("easy_first_food", "--pictures", env=env)
                self.assertEqual((done.returncode, done.stdout), (0, report))
                said = re.escape(f"cannot use the font {path}: {why}").replace(r"\.\.\.\.", "....")
                self.assertRegex(done.stderr.decode(), rf"\Asnake: {said}{re.escape(instead)}{re.escape(pictures)}\Z")
        with self.subTest("no font at all"), tempfile.TemporaryDirectory() as folder:
            done = run_scripted("easy_first_food", "--pictures", env=fonts_env(folder, []))
            self.assertEqual((done.returncode, done.stdout), (0, report))
            self.assertRegex(done.stderr.decode(),
                             rf"\Asnake: no font could be loaded [^\n]*{re.escape(instead)}{re.escape(pictures)}\Z")

    def expected_report(self):
        done = run_scripted("easy_first_food")
        self.assertEqual(done.returncode, 0)
        self.assertTrue(done.stdout.endswith(CLOSING_LINE), done.stdout)
        return done.stdout

    def test_display_lost(self):
        """The X server stopped, or the game's connection to it cut, in a
        menu and in a round: one line naming the program and the display,
        status 1, nothing on stdout."""
        lost = r'\Asnake: lost the connection to the X display ":\d+"[^\n]*\n\Z'
        for screen in ("main menu", "round"):
            for how in ("server stopped", "connection cut"):
                with self.subTest(screen=screen, how=how), XServer() as x:
                    game, wid = start_game(x, self.args[0])
                    go_to(x, screen, game)
                    if how == "server stopped":
                        x.stop_server()
                    else:
                        x.run(["xkill", "-id", str(wid)])
                    self.assertEqual(wait_exit(game), 1)
                    self.assertEqual(game.stdout.read(), b"")
                    self.assertRegex(game.stderr.read().decode(), lost)

    def test_window_sized_past_what_sdl_counts(self):
        """Another client sizes the window to 65535 x 16385 or 32768 x
        32769, where SDL's surface sizes wrap around (a 196 KB buffer for a
        4 GB window): the game lives on, holds the window to the screen,
        and plays on once it is sized back."""
        with XServer() as x:
            game, wid = start_game(x, self.args[0])
            wait_for(x, "main menu", 0, game)
            for entry, (width, height) in enumerate([(65535, 16385), (32768, 32769)], start=1):
                with self.subTest(size=f"{width} x {height}"):
                    x.run(["xdotool", "windowsize", str(wid), str(width), str(height)])
                    def held():
                        _, _, w, h = x.geometry(wid)
                        return w <= x.width and h <= x.height

                    wait_until(lambda: game.poll() is not None or held(), what="the window held to the screen")
                    self.assertIsNone(game.poll(), "the game ended")
                    x.run(["xdotool", "windowsize", str(wid), "1550", "800"])
                    x.give_focus(wid)
                    # The menu as it was, drawn again at the size given back.
                    wait_for(x, "main menu", entry - 1, game)
                    step(x, "Down", "main menu", entry, game)
            status, _ = close_and_time(x, game, wid)
            self.assertEqual(status, 0)
            self.assertEqual(game.stderr.read(), b"")

    def test_video_drivers(self):
        """A video driver that shows no window, or one that cannot start on
        this machine, although the X display works: the game ends at once
        with status 1 and one line naming the driver."""
        cases = {"dummy": "shows no window", "offscreen": "shows no window",
                 "kmsdrm": "cannot start", "garbage": "cannot start"}
        with XServer() as x:
            for driver, why in cases.items():
                with self.subTest(driver=driver):
                    done = subprocess.run([self.args[0]], env=dict(x.env, SDL_VIDEODRIVER=driver),
                                          capture_output=True, text=True, timeout=WAIT)
                    self.assertEqual((done.returncode, done.stdout), (1, ""))
                    self.assertRegex(done.stderr, rf'\Asnake: [^\n]*"{driver}" \(SDL_VIDEODRIVER\) {why}[^\n]*\n\Z')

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
