"""The game in a Wayland session, under a headless sway of its own per case
(support.wayland): a native Wayland window titled as on X with the desktop
entry's app id; every menu picture and a round frame on each level equal to
the goldens at scale 1, and every pixel an exact 2 x 2 block of them at
scale 2; the reports byte for byte; close requests; the report's window;
a small output; fullscreen and the keypad; which driver a session with
XWayland picks; and a keymap whose layout has no name, held as the window
takes the keyboard, which must not crash it.

usage: test_wayland.py SNAKE VIRTUAL_KEYBOARD CASE

Weston's headless backend is no substitute here: it offers no seat, and
SDL 2.26's Wayland start-up crashes on a compositor without one. That is
between the compositor and SDL, not the game; sway is used instead.
"""

import os
import signal
import subprocess
import sys
import time
import unittest

from support.cases import run_case
from support.cycle import CYCLE_S
from support.game import CLOSE_LIMIT, CLOSING_LINE, EASY_WALL_REPORT, HARD_OBSTACLE_REPORT, TITLE
from support.screens import HEIGHT, LEVELS, LIGHTCYAN, WIDTH
from support.wayland import KEY, Sway
from support.xserver import WAIT, Screenshot, wait_exit, wait_until

GOLDEN_DIR = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "golden")
APP_ID = "org.snakemenu.snake"


def golden(name):
    return Screenshot.load(os.path.join(GOLDEN_DIR, name + ".png"))


PICTURES = {name: golden(name) for name in (
    "screens/main_menu_start_game", "screens/main_menu_regulament", "screens/main_menu_exit",
    "screens/rules", "screens/difficulty_usor", "screens/difficulty_dificil", "screens/difficulty_back",
    "web/easy_round_frame21", "web/hard_round_frame21")}
with open(os.path.join(GOLDEN_DIR, "web", "enter_left_report.txt"), "rb") as f:
    ENTER_LEFT_REPORT = f.read()


def enlarged(picture, scale):
    """The picture with each pixel an exact scale x scale block."""
    rows = []
    stride = 3 * picture.width
    for y in range(picture.height):
        row = picture._rgb[y * stride:(y + 1) * stride]
        wide = b"".join(row[i:i + 3] * scale for i in range(0, stride, 3))
        rows.append(wide * scale)
    return b"".join(rows)


def read_bytes(stream, size, timeout=2 * WAIT):
    """Up to `size` bytes of a child's output, as they come."""
    out = b""
    deadline = time.monotonic() + timeout
    while len(out) < size and time.monotonic() < deadline:
        chunk = stream.read1(size - len(out)) if hasattr(stream, "read1") else stream.read(size - len(out))
        if not chunk:
            break
        out += chunk
    return out


class Wayland(unittest.TestCase):
    args = []

    def snake(self):
        return self.args[0]

    def session(self, **kwargs):
        return Sway(self.args[1], **kwargs)

    def shot_path(self, what):
        return f"wayland_{self._testMethodName[len('test_'):]}_{what}.png"

    def see(self, sway, game, name, scale=1):
        picture = PICTURES[name]
        wanted = enlarged(picture, scale) if scale > 1 else picture._rgb
        sway.wait_for_picture(lambda shot: shot._rgb == wanted, game, picture.width, picture.height,
                              path=self.shot_path(name.replace("/", "_")))

    def see_frame(self, sway, game, name, scale=1):
        """Waits for a round frame shown for one cycle alone: the game is
        stopped for each look and runs a third of a cycle between two, so
        that it moves on at most one frame from one look to the next, however
        slow a look is on a busy machine; the whole picture is read once the
        head's row is the frame's."""
        picture = PICTURES[name]
        y = LEVELS["Easy" if "easy" in name else "Hard"]["head"][1] + 5
        row = Screenshot(picture.width, 1, picture._rgb[3 * picture.width * y:3 * picture.width * (y + 1)])
        wanted_row = enlarged(row, scale) if scale > 1 else row._rgb
        wanted = enlarged(picture, scale) if scale > 1 else picture._rgb
        deadline = time.monotonic() + WAIT
        while True:
            if game.poll() is not None:
                raise AssertionError(f"the game ended with status {game.returncode} before showing {name}")
            os.kill(game.pid, signal.SIGSTOP)
            try:
                if sway.screenshot(0, y, picture.width, 1)._rgb == wanted_row:
                    shot = sway.screenshot(0, 0, picture.width, picture.height)
                    if shot._rgb != wanted:
                        shot.save_png(self.shot_path(name.replace("/", "_")))
                    self.assertTrue(shot._rgb == wanted, f"the frame differs from {name}")
                    return
            finally:
                os.kill(game.pid, signal.SIGCONT)
            # Running for a third of a cycle: at most one frame further.
            time.sleep(CYCLE_S / 3)
            if time.monotonic() > deadline:
                raise AssertionError(f"no {name} within {WAIT} s")

    def start(self, sway, *args, env=None):
        game = sway.start([self.snake(), *args], env=env or sway.env)
        window = sway.wait_for_window(TITLE, game=game)
        return game, window

    def hold_until(self, sway, game, key, name, scale=1):
        sway.key_down(KEY[key])
        try:
            self.see(sway, game, name, scale)
        finally:
            sway.key_up(KEY[key])

    def tap(self, sway, game, key, name, scale=1):
        sway.tap(KEY[key])
        self.see(sway, game, name, scale)

    def ending(self, game):
        status = wait_exit(game, timeout=2 * WAIT)
        return status, game.stdout.read()

    # --- cases ---

    def test_native_window_and_its_menus(self):
        with self.session() as sway:
            game, window = self.start(sway)
            self.assertEqual((window["shell"], window["app_id"]), ("xdg_shell", APP_ID))
            self.assertEqual((window["rect"]["width"], window["rect"]["height"]), (WIDTH, HEIGHT))
            self.see(sway, game, "screens/main_menu_start_game")
            self.hold_until(sway, game, "Down", "screens/main_menu_exit")
            self.hold_until(sway, game, "Up", "screens/main_menu_start_game")
            self.tap(sway, game, "Return", "screens/difficulty_usor")
            self.hold_until(sway, game, "Down", "screens/difficulty_dificil")
            self.hold_until(sway, game, "Up", "screens/difficulty_back")
            self.tap(sway, game, "Return", "screens/main_menu_start_game")
            self.tap(sway, game, "KP_Down", "screens/main_menu_regulament")
            self.tap(sway, game, "Return", "screens/rules")
            self.tap(sway, game, "KP_Enter", "screens/main_menu_start_game")
            self.hold_until(sway, game, "Down", "screens/main_menu_exit")
            sway.tap(KEY["Return"])
            self.assertEqual(self.ending(game), (0, CLOSING_LINE))

    def test_round_frames_and_reports(self):
        with self.session() as sway:
            for level, report in (("Easy", EASY_WALL_REPORT), ("Hard", HARD_OBSTACLE_REPORT)):
                with self.subTest(level):
                    game, _ = self.start(sway)
                    self.tap(sway, game, "Return", "screens/difficulty_usor")
                    if level == "Hard":
                        self.hold_until(sway, game, "Down", "screens/difficulty_dificil")
                    sway.tap(KEY["Return"])
                    self.see_frame(sway, game, f"web/{level.lower()}_round_frame21")
                    self.assertEqual(self.ending(game), (0, report))
            with self.subTest("Enter and Left held"):
                game, _ = self.start(sway)
                self.see(sway, game, "screens/main_menu_start_game")
                sway.key_down(KEY["Return"])
                sway.key_down(KEY["Left"])
                try:
                    self.assertEqual(read_bytes(game.stdout, len(ENTER_LEFT_REPORT)), ENTER_LEFT_REPORT)
                finally:
                    sway.key_up(KEY["Left"])
                    sway.key_up(KEY["Return"])
                self.assertEqual(self.ending(game), (0, b""))

    def test_sharp_at_whole_scales(self):
        with self.session(width=3200, height=1800, scale=2) as sway:
            game, window = self.start(sway)
            # Logical pixels: the buffer behind them is twice as large.
            self.assertEqual((window["rect"]["width"], window["rect"]["height"]), (WIDTH, HEIGHT))
            self.see(sway, game, "screens/main_menu_start_game", scale=2)
            self.tap(sway, game, "Down", "screens/main_menu_regulament", scale=2)
            self.hold_until(sway, game, "Up", "screens/main_menu_start_game", scale=2)
            self.tap(sway, game, "Return", "screens/difficulty_usor", scale=2)
            sway.tap(KEY["Return"])
            self.see_frame(sway, game, "web/easy_round_frame21", scale=2)
            self.assertEqual(self.ending(game), (0, EASY_WALL_REPORT))
        with self.session(width=4800, height=2700, scale=3) as sway:
            game, _ = self.start(sway)
            self.see(sway, game, "screens/main_menu_start_game", scale=3)

    def test_close_requests(self):
        with self.session() as sway:
            for screen in ("main menu", "round"):
                with self.subTest(screen):
                    game, window = self.start(sway)
                    self.see(sway, game, "screens/main_menu_start_game")
                    if screen == "round":
                        self.tap(sway, game, "Return", "screens/difficulty_usor")
                        sway.tap(KEY["Return"])
                        self.see_frame(sway, game, "web/easy_round_frame21")
                    sent = sway.close_request(window)
                    status = wait_exit(game)
                    took = time.monotonic() - sent
                    self.assertEqual((status, game.stdout.read()), (0, b""))
                    # The compositor and swaymsg take their share of a busy machine.
                    self.assertLess(took, CLOSE_LIMIT + 1.0)

    def test_report_window(self):
        with self.session() as sway:
            game, _ = self.start(sway, "--show-report")
            self.see(sway, game, "screens/main_menu_start_game")
            # Enter held from the menus into the round and past its end.
            sway.key_down(KEY["Return"])
            sway.key_down(KEY["Left"])
            self.assertEqual(read_bytes(game.stdout, len(ENTER_LEFT_REPORT)), ENTER_LEFT_REPORT)

            def report_window():
                shown = [w for w in sway.windows() if w.get("visible")]
                return len(shown) == 1 and shown[0]["rect"]["height"] < HEIGHT and shown[0]

            box = wait_until(report_window, WAIT, "the report's window alone")
            self.assertEqual((box["name"], box["app_id"], box["focused"]), (TITLE, APP_ID, True))
            sway.key_up(KEY["Left"])
            sway.key_up(KEY["Return"])
            self.assertIsNone(game.poll(), "the Enter held from the round closed the report's window")
            sway.tap(KEY["Return"])
            self.assertEqual(self.ending(game), (0, b""))

    def test_small_output_fits(self):
        # A 1366 x 768 output, and 1920 x 1080 at 150 % (1280 x 720 of the
        # output's own pixels): the window as large as fits, the picture
        # scaled, a round played to its report.
        for width, height, scale, fitted in ((1366, 768, 1, (1366, 705)), (1920, 1080, 1.5, (1280, 661))):
            with self.subTest(output=f"{width} x {height} at {scale}"), \
                    self.session(width=width, height=height, scale=scale) as sway:
                game, window = self.start(sway)
                self.assertEqual((window["rect"]["width"], window["rect"]["height"]), fitted)
                # The main menu's frame, ten pixels thick, scaled: its left
                # side's middle stays pure light cyan.
                ratio = fitted[0] / WIDTH
                probe = (round(495 * ratio), round(400 * ratio))

                def frame(shot):
                    return shot.pixel(round(probe[0] * scale), round(probe[1] * scale)) == LIGHTCYAN

                sway.wait_for_picture(frame, game, *fitted)
                sway.tap(KEY["Return"])
                sway.wait_for_picture(lambda shot: not frame(shot), game, *fitted)
                sway.tap(KEY["Return"])
                self.assertEqual(self.ending(game), (0, EASY_WALL_REPORT))

    def test_fullscreen_keys(self):
        with self.session() as sway:
            game, window = self.start(sway)
            self.see(sway, game, "screens/main_menu_start_game")
            for key, wanted in (("F11", 1), ("F11", 0)):
                sway.tap(KEY[key])
                wait_until(lambda: sway.wait_for_window(TITLE)["fullscreen_mode"] == wanted, WAIT,
                           f"fullscreen mode {wanted}")
            sway.key_down(KEY["Alt"])
            sway.tap(KEY["Return"])
            sway.key_up(KEY["Alt"])
            wait_until(lambda: sway.wait_for_window(TITLE)["fullscreen_mode"] == 1, WAIT, "fullscreen")
            sway.tap(KEY["F11"])
            wait_until(lambda: sway.wait_for_window(TITLE)["fullscreen_mode"] == 0, WAIT, "a window again")
            # Alt+Enter belonged to the window: the menu did not choose.
            self.see(sway, game, "screens/main_menu_start_game")

    def test_driver_chosen_with_xwayland_there(self):
        with self.session(xwayland=True) as sway:
            # X when the Wayland display answers not. Drawing needs no GL
            # driver: SDL's texture path for its surface is refused here.
            cases = {"Wayland": ({"SDL_FRAMEBUFFER_ACCELERATION": "0"}, "xdg_shell"),
                     "SDL_VIDEODRIVER=x11": ({"SDL_VIDEODRIVER": "x11"}, "xwayland"),
                     "no compositor": ({"WAYLAND_DISPLAY": "wayland-none"}, "xwayland")}
            for case, (changes, shell) in cases.items():
                with self.subTest(case):
                    env = dict(sway.env, **changes)
                    self.assertIn("DISPLAY", env)
                    game, window = self.start(sway, env=env)
                    self.assertEqual(window["shell"], shell)
                    self.see(sway, game, "screens/main_menu_start_game")
                    self.tap(sway, game, "Return", "screens/difficulty_usor")
                    sway.tap(KEY["Return"])
                    self.assertEqual(self.ending(game), (0, EASY_WALL_REPORT))

    def test_key_held_on_a_keymap_without_layout_name(self):
        # Such a keymap makes SDL look keys up by their symbols; a key held
        # as the window takes the keyboard was looked up in no layout at all.
        with self.session(nameless=True) as sway:
            for attempt in range(3):
                with self.subTest(attempt=attempt):
                    sway.key_down(KEY["Down"])
                    game, _ = self.start(sway)
                    self.see(sway, game, "screens/main_menu_start_game")
                    sway.key_up(KEY["Down"])
                    self.tap(sway, game, "Down", "screens/main_menu_regulament")
                    game.kill()
                    game.wait()


if __name__ == "__main__":
    sys.exit(run_case(Wayland))
