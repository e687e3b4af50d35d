"""Whole games on the headless backend (scripted_game, see
programs/scripted_game.cpp) under faults of the platform: a console that is
closed or broken, fonts taken away; and the same game run twice as two
processes.

usage: test_headless_faults.py SCRIPTED_GAME CASE   (CASE: a test_ method, without test_)
"""

import os
import subprocess
import sys
import tempfile
import unittest

from support.cases import run_case

CLOSING_LINE = b"Pentru a repornii jocul apasati tasta ENTER apoi (F9) sau (F9 + Fn)"


def run(script, *args, env=None, **kwargs):
    kwargs.setdefault("stdout", subprocess.PIPE)
    kwargs.setdefault("stderr", subprocess.PIPE)
    return subprocess.run([HeadlessFaults.args[0], script, *args], env=env, timeout=120, **kwargs)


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


class HeadlessFaults(unittest.TestCase):
    args = []  # scripted_game

    def expected_report(self):
        done = run("easy_first_food")
        self.assertEqual(done.returncode, 0)
        self.assertTrue(done.stdout.endswith(CLOSING_LINE), done.stdout)
        return done.stdout

    def test_broken_console(self):
        """A console gone before the first line, or never there: the text is
        lost, the game plays on to its end and ends with status 0."""
        for script in ("exit", "easy_first_food"):
            with self.subTest(script=script, stdout="reader gone"):
                read_end, write_end = os.pipe()
                os.close(read_end)
                done = run(script, stdout=write_end)
                os.close(write_end)
                self.assertEqual(done.returncode, 0, "a negative status is a signal")
                self.assertEqual(done.stderr, b"")
            with self.subTest(script=script, stdout="closed"):
                done = subprocess.run(["sh", "-c", 'exec "$0" "$1" >&-', self.args[0], script],
                                      stderr=subprocess.PIPE, timeout=120)
                self.assertEqual(done.returncode, 0)
                self.assertEqual(done.stderr, b"")

    def test_no_times_font(self):
        """Only a serif without Times' metrics: one warning line, and the game
        plays the same game."""
        serif = subprocess.run(["fc-match", "-f", "%{file}", "DejaVu Serif"], capture_output=True,
                               text=True, check=True).stdout
        self.assertTrue(serif.endswith("DejaVuSerif.ttf"), f"DejaVu Serif not installed: {serif!r}")
        report = self.expected_report()
        with tempfile.TemporaryDirectory() as folder:
            done = run("easy_first_food", env=fonts_env(folder, [serif]))
        self.assertEqual(done.returncode, 0)
        self.assertEqual(done.stdout, report)
        said = done.stderr.decode()
        self.assertRegex(said, r"\Asnake: no Times-metric font found; using DejaVu Serif[^\n]*\n\Z")

    def test_no_font_at_all(self):
        """No font at all: one line says so; texts are empty cells, and the
        game plays the same game."""
        report = self.expected_report()
        with tempfile.TemporaryDirectory() as folder:
            done = run("easy_first_food", env=fonts_env(folder, []))
        self.assertEqual(done.returncode, 0)
        self.assertEqual(done.stdout, report)
        said = done.stderr.decode()
        self.assertRegex(said, r"\Asnake: no font could be loaded[^\n]*\n\Z")

    def test_same_run_twice(self):
        """Two processes, the same keys: the same text and the same pictures
        at the same moments."""
        for script in ("hard_via_rules", "easy_random_arrows"):
            with self.subTest(script=script):
                first = run(script, "--pictures")
                second = run(script, "--pictures")
                self.assertEqual(first.returncode, 0)
                self.assertRegex(first.stderr.decode(), r"\A[1-9]\d* pictures, digest [0-9a-f]{16}\n\Z")
                self.assertEqual((second.stdout, second.stderr), (first.stdout, first.stderr))


if __name__ == "__main__":
    sys.exit(run_case(HeadlessFaults))
