"""Keys held in a real window on an X server of its own: while one is held
the server sends the window no key presses (none of its repeats), a fresh
press of another key still reaches the game, and however the hold ends
the window takes presses again and the server's auto-repeat, which the
game never touches, is on.

usage: test_keys_held.py SNAKE CASE   (CASE: a test_ method, without test_)
"""

import signal
import sys

from support.cases import run_case
from support.game import CLOSE_LIMIT, CLOSING_LINE, close_and_time
from support.screens import difficulty_menu, main_menu, pause_notice, round_picture
from support.xserver import wait_exit, wait_until
from test_game import GameTest


class KeysHeldTest(GameTest):
    def quiet(self):
        """Waits until the server sends the window no key presses."""
        wait_until(lambda: not self.x.takes_key_presses(self.wid), what="the window taking no key presses")
        self.assertTrue(self.x.auto_repeat(), "the server's auto-repeat turned off")

    def test_fresh_press_while_held(self):
        # Down held takes the pointer to EXIT, where it stops; Enter pressed
        # while the window takes no presses must still reach the game.
        self.see(main_menu, 0)
        self.x.key_down("Down")
        self.addCleanup(self.x.key_up, "Down")
        self.see(main_menu, 2)
        self.quiet()
        self.x.tap("Return")
        status, out, _ = self.ending()
        self.assertEqual((status, out), (0, CLOSING_LINE))

    def test_hold_ends(self):
        """An arrow held in a round, the hold ended by each way in turn, each
        in a game of its own."""

        def release(game):
            self.x.key_up("Right")

        def focus_lost(game):
            root = self.x.run(["xdotool", "search", "--maxdepth", "0", ""]).split()[0]
            self.x.run(["xdotool", "windowfocus", root])
            self.see(pause_notice)

        def killed(game):
            game.send_signal(signal.SIGKILL)
            self.assertEqual(wait_exit(game), -signal.SIGKILL)

        def closed(game):
            status, took = close_and_time(self.x, game, self.wid)
            self.assertEqual(status, 0)
            self.assertLess(took, CLOSE_LIMIT, "from the close request to the end")

        for index, end in enumerate([release, focus_lost, killed, closed]):
            with self.subTest(end.__name__):
                if index:
                    self.game.kill()
                    self.game.wait()
                    self.start()
                self.see(main_menu, 0)
                self.x.tap("Return")
                self.see(difficulty_menu, 1)
                self.x.tap("Return")
                # Right, the way the snake heads, steers nothing: the round
                # runs its 7 s to the wall.
                self.see(round_picture, "Easy")
                self.x.key_down("Right")
                try:
                    self.quiet()
                    end(self.game)
                    if self.game.poll() is None:
                        wait_until(lambda: self.x.takes_key_presses(self.wid), what="key presses taken again")
                    self.assertTrue(self.x.auto_repeat(), "the server's auto-repeat turned off")
                finally:
                    self.x.key_up("Right")


if __name__ == "__main__":
    sys.exit(run_case(KeysHeldTest))
