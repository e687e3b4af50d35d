"""The game played with game controllers: SDL's virtual pads in the game's
own process, under SDL's dummy video driver (controller_play.cpp). Each walk
is played on the keyboard, then with a pad's D-pad and A, with its left
stick and Start (near the diagonals, and resting inside the dead zone
between pushes), and with a pad that only SDL_GAMECONTROLLERCONFIG makes a
controller; every one must end with the keyboard's output, byte for byte.

usage: test_controller_play.py CONTROLLER_PLAY CASE
"""

import os
import subprocess
import sys
import unittest

from support.cases import run_case

CLOSING_LINE = b"Pentru a repornii jocul apasati tasta ENTER apoi (F9) sau (F9 + Fn)"
WALL = b"<Ai murit izbit de perete>"
PADS = ("dpad", "stick", "mapped")


class ControllerPlay(unittest.TestCase):
    args = []  # controller_play

    def play(self, path, device):
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        env.pop("SDL_GAMECONTROLLERCONFIG", None)
        done = subprocess.run([self.args[0], path, device], env=env, capture_output=True, timeout=240)
        self.assertEqual(done.returncode, 0,
                         f"{path} on {device}: status {done.returncode}, {done.stderr.decode(errors='replace')}")
        return done.stdout

    def same_on_every_pad(self, path, *expected):
        """Plays the walk on the keyboard and on each pad; returns the keyboard's output."""
        keys = self.play(path, "keys")
        for line in expected:
            self.assertIn(line, keys, f"{path} on the keyboard")
        for pad in PADS:
            with self.subTest(pad=pad):
                self.assertEqual(self.play(path, pad), keys, f"{path} on {pad}")
        return keys

    # --- every menu path ---

    def test_exit(self):
        self.assertEqual(self.same_on_every_pad("exit"), CLOSING_LINE)

    def test_rules_and_back(self):
        self.assertEqual(self.same_on_every_pad("rules"), CLOSING_LINE)

    def test_difficulty_back_entry(self):
        # A quick Enter opens the difficulty menu and goes no further.
        self.assertEqual(self.same_on_every_pad("back"), CLOSING_LINE)

    def test_enter_held_through_the_menus(self):
        self.same_on_every_pad("held", WALL, b"Dificultate jucata: USOR\n")

    # --- both levels' rounds, every arrow ---

    def test_easy_round(self):
        # The first food is on the way: the score proves the turns came on time.
        self.same_on_every_pad("easy", WALL, b"Dificultate jucata: USOR\n", b"scorul 10 ")

    def test_hard_round(self):
        self.same_on_every_pad("hard", WALL, b"Dificultate jucata: DIFICIL\n")

    # --- pads coming and going, and holding keys together ---

    def test_pad_pulled_out_lets_go(self):
        for pad in ("dpad", "stick"):
            with self.subTest(pad=pad):
                self.assertEqual(self.play("unplug", pad), CLOSING_LINE)

    def test_two_pads_and_keys_together(self):
        # The second pad, plugged in during the game, plays with its D-pad.
        for pad in ("stick", "mapped"):
            with self.subTest(pad=pad):
                self.assertEqual(self.play("two_pads", pad), CLOSING_LINE)

    def test_pad_plugged_in_with_a_button_down(self):
        # Down already held on a pad as it is plugged in moves nothing until
        # it is pressed again.
        for pad in ("keys", "dpad"):
            with self.subTest(first=pad):
                self.assertEqual(self.play("plugged_held", pad), CLOSING_LINE)


if __name__ == "__main__":
    sys.exit(run_case(ControllerPlay))
