"""The pause, played in a real window on an X server of its own: P, Pause
and Esc in a round and in a menu, the window losing the keyboard, the
window minimised under a window manager, and a close request while paused.
A paused round shows its last picture with the notice over it, and counts
no frames: its report is an unsteered round's, byte for byte.

usage: test_pause.py SNAKE CASE   (CASE: a test_ method, without test_)
"""

import subprocess
import sys
import time

from support.cases import run_case
from support.cycle import cycles
from support.game import EASY_WALL_REPORT
from support.screens import FIELD, InWindow, difficulty_menu, main_menu, no_pause_notice, pause_notice, round_picture
from support.xserver import WAIT, wait_until
from test_game import GameTest


def field_of(shot):
    """The round's field as the screenshot shows it, pixel for pixel."""
    left, top, right, bottom = FIELD
    return [shot._rgb[3 * (y * shot.width + left):3 * (y * shot.width + right)] for y in range(top, bottom)]


def paused_on(shot, field):
    """The notice over the same picture: nothing has moved."""
    return pause_notice(shot) + ([] if field_of(shot) == field else ["the field has changed"])


def moved_on(shot, field):
    return ["the field is as it was"] if field_of(shot) == field else []


class PauseTest(GameTest):
    def to_round(self):
        self.see(main_menu, 0)
        self.x.tap("Return")
        self.see(difficulty_menu, 1)
        self.x.tap("Return")
        return self.see(round_picture, "Easy")

    def pause_and_resume(self, pause, resume, seconds):
        """Pauses by `pause` (a function), checks that nothing moves for
        `seconds`, resumes by the key `resume` and waits for the round to go on."""
        pause()
        field = field_of(self.see(pause_notice))
        self.stays(seconds, paused_on, field)
        self.x.tap(resume)
        self.see(no_pause_notice)
        self.see(moved_on, field)

    def runs_unpaused(self, in_window, seconds):
        """Resumes the round if it is paused; true once no notice has been
        seen for `seconds` since."""
        until = time.monotonic() + seconds
        while time.monotonic() < until:
            if not in_window(pause_notice)(self.x.screenshot()):
                self.x.tap("p")
                self.see(in_window(no_pause_notice))
                return False
        return True

    def test_keys_pause_and_resume(self):
        """P, Pause and Esc each pause and resume a round; 5 s of it paused
        count for nothing in the report."""
        self.to_round()
        for key, seconds in (("p", 5), ("Pause", 1), ("Escape", 1)):
            with self.subTest(key=key):
                self.pause_and_resume(lambda: self.x.tap(key), key, seconds)
        status, output, _ = self.ending()
        self.assertEqual(status, 0)
        self.assertEqual(output, EASY_WALL_REPORT)

    def test_keys_while_paused_move_nothing(self):
        """In a menu: Down pressed while paused does not move the pointer."""
        self.see(main_menu, 0)
        self.x.tap("p")
        self.see(pause_notice)
        self.x.tap("Down")
        self.x.key_down("Down")
        try:
            self.stays(cycles(5), pause_notice)
        finally:
            self.x.key_up("Down")
        self.x.tap("p")
        self.see(no_pause_notice)
        self.stays(cycles(5), main_menu, 0)
        self.x.tap("Down")
        self.see(main_menu, 1)

    def test_focus_loss_pauses_until_a_key(self):
        """The keyboard goes elsewhere: paused. Coming back does not resume; P does."""
        self.to_round()

        root = self.x.run(["xdotool", "search", "--maxdepth", "0", ""]).split()[0]
        self.x.run(["xdotool", "windowfocus", root])
        field = field_of(self.see(pause_notice))
        self.x.run(["xdotool", "windowfocus", str(self.wid)])
        self.stays(1, paused_on, field)
        self.x.tap("p")
        self.see(no_pause_notice)
        status, output, _ = self.ending()
        self.assertEqual(output, EASY_WALL_REPORT)

    def test_minimised_pauses(self):
        """Minimised under a window manager: paused, and still paused when
        the window is back."""
        self.to_round()
        self.x.start(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.x.run(["xprop", "-root"]), WAIT, "openbox")
        wait_until(lambda: "_NET_FRAME_EXTENTS" in self.x.run(["xprop", "-id", str(self.wid)]), WAIT,
                   "the game's window framed")

        def in_window(check):
            # Read afresh: the frame puts the window back where it was only once it is mapped.
            return lambda shot: check(InWindow(shot, *self.x.geometry(self.wid)[:2]))

        # Framed, the window may have lost the keyboard for long enough to
        # pause, and the game may read that loss a few cycles after the
        # focus is back: going on until the round has run unpaused for a
        # second, so that the pause seen next is the minimising's.
        self.x.run(["xdotool", "windowactivate", "--sync", str(self.wid)])
        wait_until(lambda: self.runs_unpaused(in_window, cycles(10)), WAIT, "the round going on unpaused")
        self.x.run(["xdotool", "windowminimize", str(self.wid)])
        wait_until(lambda: "Iconic" in self.x.run(["xprop", "-id", str(self.wid), "WM_STATE"]), WAIT,
                   "the window minimised")
        self.x.run(["xdotool", "windowactivate", "--sync", str(self.wid)])
        self.see(in_window(pause_notice))
        self.x.give_focus(self.wid)
        self.x.tap("p")
        self.see(in_window(no_pause_notice))
        status, output, _ = self.ending()
        self.assertEqual(output, EASY_WALL_REPORT)

    def test_close_request_while_paused(self):
        self.to_round()
        self.x.tap("p")
        self.see(pause_notice)
        self.closes_at_once()


if __name__ == "__main__":
    sys.exit(run_case(PauseTest))
