"""The game as a player runs it: the real program in a real window on an X
server of its own, played with real key events (XTEST), and checked by what
the player and a script see: the console output byte for byte, the exit
status, the time it takes to end, and screenshots.

usage: test_game.py SNAKE CASE   (CASE: a test_ method, without test_)
The last screenshot of each wait is left in the working folder as
e2e_<case>_<n>.png.
"""

import sys
import time
import unittest

from support.cases import run_case
from support.cycle import cycles
from support.game import (CLOSE_LIMIT, CLOSING_LINE, EASY_WALL_REPORT, HARD_OBSTACLE_REPORT, close_and_time, hold_until,
                          start_game, step)
from support.screens import LEVEL_ENTRY, difficulty_menu, main_menu, round_picture, rules_screen
from support.xserver import WAIT, XServer, wait_exit, wait_until


class GameTest(unittest.TestCase):
    args = []  # snake

    def setUp(self):
        self.x = XServer()
        self.x.__enter__()
        self.addCleanup(self.x.__exit__, None, None, None)
        self.shots = 0
        self.start()

    def start(self):
        self.game, self.wid = start_game(self.x, self.args[0])

    # --- driving the game ---

    def see(self, check, *args, timeout=WAIT, **kwargs):
        """Waits for a screenshot that `check` (from support.screens) accepts."""
        self.shots += 1
        path = f"e2e_{self._testMethodName[len('test_'):]}_{self.shots}.png"

        def mismatches(shot):
            if self.game.poll() is not None:
                self.fail(f"the game ended while waiting for {check.__name__}{args}: status {self.game.returncode}, "
                          f"output {self.game.stdout.read()!r}")
            return check(shot, *args, **kwargs)

        return self.x.screenshot_until(path, mismatches, timeout)

    def hold_until(self, key, check, entry):
        """Holds `key` down across menu cycles until the menu `check` marks
        `entry`, its first or last (support.game.hold_until), then checks
        its picture."""
        hold_until(self.x, key, check.__name__.replace("_", " "), entry, self.game)
        self.see(check, entry)

    def stays(self, seconds, check, *args):
        """Screenshots pass `check` for `seconds`, the last one taken after them."""
        until = time.monotonic() + seconds
        while True:
            taken = time.monotonic()
            shot = self.x.screenshot()
            wrong = check(shot, *args)
            if wrong:
                self.shots += 1
                shot.save_png(f"e2e_{self._testMethodName[len('test_'):]}_{self.shots}.png")
                self.fail(f"{check.__name__}{args} no longer shown:\n  " + "\n  ".join(wrong))
            if taken >= until:
                return

    def closes_at_once(self):
        """A close request ends the game at once, with status 0 and nothing written."""
        status, took = close_and_time(self.x, self.game, self.wid)
        self.assertEqual(status, 0, self.game.stderr.read())
        self.assertEqual(self.game.stdout.read(), b"", "a closed game writes nothing")
        self.assertLess(took, CLOSE_LIMIT, "from the close request to the end")

    def ending(self):
        """Waits for the game to end: its status, all it wrote to stdout, and when."""
        status = wait_exit(self.game)
        return status, self.game.stdout.read(), time.monotonic()

    def to_rules_screen(self):
        self.see(main_menu, 0)
        self.x.tap("Down")
        self.see(main_menu, 1)
        self.x.tap("Return")
        self.see(rules_screen)

    # --- cases ---

    def test_exit_from_menu(self):
        self.see(main_menu, 0)
        self.assertEqual(self.x.geometry(self.wid), (0, 0, 1550, 800), "window at the screen's corner")
        self.hold_until("Down", main_menu, 2)
        self.x.tap("Return")
        chosen = time.monotonic()
        status, out, ended = self.ending()
        self.assertEqual(out, CLOSING_LINE)
        self.assertEqual(status, 0)
        self.assertLess(ended - chosen, cycles(10), "EXIT ends the game after one menu cycle")

    def test_easy_round_enter_held(self):
        # Enter held through both menus picks START GAME, then USOR; Space,
        # held too, is read by no screen and does not steer.
        pressed = time.monotonic()
        self.x.key_down("Return")
        self.x.key_down("space")
        self.see(round_picture, "Easy")
        status, out, ended = self.ending()
        self.assertEqual(out, EASY_WALL_REPORT)
        self.assertEqual(status, 0)
        self.assertGreaterEqual(ended - pressed, cycles(70), "70 frames of at least a cycle each")

    def test_hard_round(self):
        self.see(main_menu, 0)
        self.x.tap("Return")
        self.see(difficulty_menu, 1)
        # Held: a tap is used up by the first Down query, made at USOR with
        # the cursor's test failing. The press is read while held, so none
        # of it is left for the round.
        self.hold_until("Down", difficulty_menu, LEVEL_ENTRY["Hard"])
        chosen = time.monotonic()
        self.x.tap("Return")
        self.see(round_picture, "Hard")
        status, out, ended = self.ending()
        self.assertEqual(out, HARD_OBSTACLE_REPORT)
        self.assertEqual(status, 0)
        self.assertGreaterEqual(ended - chosen, cycles(45), "45 frames of at least a cycle each")

    def test_clock_runs(self):
        """The round's clock runs on the screen. Its tenths change every
        frame and every digit is as wide as the others, so each new clock
        covers the same cell as the one before it: the window must still
        show it, not the picture it showed before."""
        self.see(main_menu, 0)
        self.x.tap("Return")
        self.see(difficulty_menu, 1)
        self.x.tap("Return")
        self.see(round_picture, "Easy")
        tenths = set()  # the pictures of the tenths' cell seen so far

        def seen_enough():
            shot = self.x.screenshot()
            tenths.add(tuple(shot.pixel(x, y) for y in range(650, 682) for x in range(1030, 1055)))
            return len(tenths) >= 5 or self.game.poll() is not None

        wait_until(seen_enough, what="five pictures of the clock's tenths")
        self.assertGreaterEqual(len(tenths), 5, "the round ended with the clock standing still")

    def test_rules_and_back(self):
        self.to_rules_screen()
        self.stays(cycles(3), rules_screen)
        self.x.tap("Return")
        self.see(main_menu, 0)
        self.hold_until("Down", main_menu, 2)
        self.x.tap("Return")
        status, out, _ = self.ending()
        self.assertEqual((status, out), (0, CLOSING_LINE))

    def test_menu_tap(self):
        # Taps far shorter than a cycle, between two key queries. The first
        # moves the pointer from START GAME down; the second is used up by the
        # Down query made while the pointer is not on START GAME, and it stays.
        self.see(main_menu, 0)
        self.x.tap("Down")
        self.see(main_menu, 1)
        self.x.tap("Down")
        self.stays(cycles(5), main_menu, 1)
        self.x.tap("Return")
        self.see(rules_screen)

    def test_menu_steps(self):
        # Held until a picture shows REGULAMENT, Down has already moved the
        # pointer on: the menu moves it after drawing it. A press of half
        # a cycle moves it one entry, from any entry and either way.
        self.see(main_menu, 0)
        with self.assertRaisesRegex(AssertionError, "went on past entry 1"):
            hold_until(self.x, "Down", "main menu", 1, self.game)
        for key, entry in [("Up", 1), ("Up", 0), ("Down", 1)]:
            step(self.x, key, "main menu", entry, self.game)
        self.x.tap("Return")
        self.see(rules_screen)

    def test_close_request(self):
        """A close request ends the game at once in every screen, with
        status 0 and nothing written."""
        routes = {
            "main menu": lambda: self.see(main_menu, 0),
            "rules screen": self.to_rules_screen,
            # From frame 20 of the 70 the round lasts without a key.
            "round": lambda: (self.see(main_menu, 0), self.x.tap("Return"), self.see(difficulty_menu, 1),
                              self.x.tap("Return"), self.see(round_picture, "Easy", head_from=1000)),
        }
        for index, (screen, go) in enumerate(routes.items()):
            with self.subTest(screen):
                if index:
                    self.start()  # the game before has ended
                go()
                self.closes_at_once()


if __name__ == "__main__":
    sys.exit(run_case(GameTest))
