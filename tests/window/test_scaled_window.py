"""The game's window on the screens it meets: on screens smaller than the
window it fits and the picture is scaled to it, and keys play as on a large
screen; under a window manager (openbox) it fits with its frame beside a
panel, and maximise and fullscreen scale the picture between black bars; a
desktop scale factor enlarges it by whole pixels; the keypad plays like the
main keys, and the fullscreen keys never reach the game.

usage: test_scaled_window.py SNAKE WINDOW_DEMO CASE   (CASE: a test_ method, without test_)
Screenshots are left in the working folder as scaled_<case>_<what>.png.
"""

import contextlib
import ctypes
import re
import subprocess
import unittest

from support.cases import run_case
from support.game import CLOSE_LIMIT, EASY_WALL_REPORT, HARD_OBSTACLE_REPORT, TITLE, close_and_time
from support.screens import (ARROWS, BLACK, CYAN, FIELD, FRAME, FRAME_THICKNESS, HEIGHT, LEVEL_ENTRY, LEVELS,
                             LIGHTCYAN, RED, STATUS_COMPARTMENTS, STATUS_TEXT_ROWS, WALLS, WIDTH, YELLOW,
                             difficulty_menu, main_menu, which_screen)
from support.xserver import (CLIENT_MESSAGE, WAIT, LineReader, Screenshot, XEvent, XServer, XSizeHints, ended,
                             wait_until, xlib)


class View:
    """Where the 1550 x 800 picture lies on the screen, and which screen
    pixels show which part of it."""

    def __init__(self, left, top, width, height):
        self.left, self.top, self.width, self.height = left, top, width, height
        self.sx = width / WIDTH
        self.sy = height / HEIGHT

    @staticmethod
    def centred(left, top, width, height):
        """The largest picture of the page's shape in a drawing area, centred."""
        scale = min(width / WIDTH, height / HEIGHT)
        w, h = round(WIDTH * scale), round(HEIGHT * scale)
        return View(left + (width - w) // 2, top + (height - h) // 2, w, h)

    def at(self, px, py):
        """The screen pixel that holds the middle of page pixel (px, py)."""
        return (self.left + int((px + 0.5) * self.sx), self.top + int((py + 0.5) * self.sy))

    def pixel_of(self, source):
        """A window-pixel reader over a screen-pixel reader, for which_screen()."""
        return lambda px, py: source(*self.at(px, py))

    def inside(self, box):
        """The screen pixels that show nothing but the page box (left, top, right, bottom)."""
        left, top, right, bottom = box
        return (self.left + _ceil(left * self.sx), self.top + _ceil(top * self.sy),
                self.left + int(right * self.sx), self.top + int(bottom * self.sy))


def _ceil(value):
    return -int(-value // 1)


def only(shot, box, accept, what):
    """What is wrong if any pixel of the screen box fails `accept`."""
    stray = [colour for colour in shot.histogram(*box) if not accept(colour)]
    return [f"{what} {box}: unexpected colours {stray[:5]}"] if stray else []


def exactly(colour):
    return lambda c: c == colour


def between(dark, light):
    """A blend of two colours, as a scaled edge shows it."""
    def accept(c):
        steps = [(d, l, v) for d, l, v in zip(dark, light, c) if d != l]
        if any(not min(d, l) <= v <= max(d, l) for d, l, v in zip(dark, light, c)):
            return False
        if any(d == l and v != d for d, l, v in zip(dark, light, c)):
            return False
        # One mix for every channel, within rounding.
        mixes = [(v - d) / (l - d) for d, l, v in steps]
        return max(mixes) - min(mixes) <= 2.5 / 255
    return accept


def bars(shot, view, window):
    """What is wrong with the black bars around the picture in a drawing area."""
    left, top, width, height = window
    right, bottom = left + width, top + height
    boxes = [(left, top, right, view.top), (left, view.top + view.height, right, bottom),
             (left, top, view.left, bottom), (view.left + view.width, top, right, bottom)]
    wrong = []
    for box in boxes:
        if box[2] > box[0] and box[3] > box[1]:
            wrong += only(shot, box, exactly(BLACK), "bar")
    return wrong


def scaled_round(shot, view, level):
    """A round on `level` at any scale, no key steered yet: walls, field,
    first food, both status compartments with their texts on their rows."""
    food_x, food_y = LEVELS[level]["food"]
    food = shot.pixel(*view.at(food_x + 5, food_y + 5))
    wrong = [] if food == RED else [f"the first food's middle at {view.at(food_x + 5, food_y + 5)}: {food}"]
    for bar in WALLS:
        wrong += only(shot, view.inside(bar), exactly(CYAN), "wall or divider")
    if wrong:
        return wrong
    for bar in LEVELS[level]["obstacles"]:
        wrong += only(shot, view.inside(bar), exactly(CYAN), "obstacle")
    # Black with red cells, and cyan obstacles: never both at one pixel.
    wrong += only(shot, view.inside(FIELD), lambda c: between(BLACK, RED)(c) or between(BLACK, CYAN)(c), "field")
    text_top, text_bottom = STATUS_TEXT_ROWS
    for left, top, right, bottom in STATUS_COMPARTMENTS:
        wrong += only(shot, view.inside((left, top, right, bottom)), between(BLACK, CYAN), "status compartment")
        rows = view.inside((left, text_top, right, text_bottom))
        if not any(c[1] > 100 for c in shot.histogram(*rows)):
            wrong.append(f"no status text on its rows {rows}")
        for box in [(left, top, right, text_top - 2), (left, text_bottom + 2, right, bottom)]:
            wrong += only(shot, view.inside(box), exactly(BLACK), "status compartment off the text's rows")
    return wrong


def scaled_main_menu(shot, view):
    """The main menu at any scale, pointer at START GAME: the frame's sides,
    black or yellow inside, black around."""
    left, top, right, bottom = FRAME
    n = FRAME_THICKNESS - 1
    arrow_x, arrow_y = ARROWS[0]
    wrong = [] if shot.pixel(*view.at(arrow_x + 20, arrow_y + 25)) == YELLOW else ["no pointer at START GAME"]
    for box in [(left - n, top, left + 1, bottom + n + 1), (right, top, right + n + 1, bottom + n + 1),
                (left - n, bottom, right + n + 1, bottom + n + 1)]:
        wrong += only(shot, view.inside(box), exactly(LIGHTCYAN), "frame's side")
    wrong += only(shot, view.inside((left + 1, top + 1, right, bottom)), between(BLACK, YELLOW), "inside the frame")
    for box in [(0, 0, left - n - 1, HEIGHT), (right + n + 2, 0, WIDTH, HEIGHT), (0, bottom + n + 2, WIDTH, HEIGHT)]:
        wrong += only(shot, view.inside(box), exactly(BLACK), "around the frame")
    return wrong


def crop(shot, left, top, width, height):
    """The part of a screenshot that a window's drawing area covers."""
    stride = 3 * shot.width
    rows = [shot._rgb[(top + y) * stride + 3 * left:(top + y) * stride + 3 * (left + width)] for y in range(height)]
    return Screenshot(width, height, b"".join(rows))


def on_screen(geometry, frame, area):
    """Whether the window, with its frame, lies on the area (x, y, width, height)."""
    left, top, width, height = geometry
    f_left, f_right, f_top, f_bottom = frame
    x, y, w, h = area
    return (left - f_left >= x and top - f_top >= y
            and left + width + f_right <= x + w and top + height + f_bottom <= y + h)


class Desktop:
    """openbox on an X server, with a panel along the top if asked: frames,
    a usable area and maximise, as a player's desktop has them."""

    def __init__(self, x, panel=0):
        self.x = x
        self._lib = xlib()
        self._dpy = self._lib.XOpenDisplay(x.display.encode())
        self._root = self._lib.XDefaultRootWindow(self._dpy)
        # The panel is up before openbox starts, as a session starts it: a
        # window mapped while openbox is still starting can be missed by it
        # (mapped before it redirects maps, after it took stock of the
        # windows already there), and then its strut never counts.
        if panel:
            self._dock(panel)
        x.start(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: self.workarea()[1:2] == (panel,), WAIT,
                   "the panel's strut in the work area" if panel else "openbox")

    def close(self):
        self._lib.XCloseDisplay(self._dpy)

    def workarea(self):
        """(x, y, width, height) of the desktop's usable area."""
        return tuple(_numbers(self.x.run(["xprop", "-root", "_NET_WORKAREA"]))[:4])

    def frame(self, wid):
        """(left, right, top, bottom) of the window's frame."""
        return tuple(_numbers(self.x.run(["xprop", "-id", str(wid), "_NET_FRAME_EXTENTS"])))

    def maximise(self, wid):
        """What the title bar's maximise button asks of the window manager."""
        state = self._atom(b"_NET_WM_STATE")
        self._client_message(wid, state, [1, self._atom(b"_NET_WM_STATE_MAXIMIZED_VERT"),
                                          self._atom(b"_NET_WM_STATE_MAXIMIZED_HORZ"), 1, 0])

    def _dock(self, height):
        lib, dpy = self._lib, self._dpy
        width = self.x.width
        panel = lib.XCreateSimpleWindow(dpy, self._root, 0, 0, width, height, 0, 0, 0x202020)
        self._set(panel, b"_NET_WM_WINDOW_TYPE", 4, [self._atom(b"_NET_WM_WINDOW_TYPE_DOCK")])  # ATOM
        self._set(panel, b"_NET_WM_STRUT", 6, [0, 0, height, 0])  # CARDINAL
        self._set(panel, b"_NET_WM_STRUT_PARTIAL", 6, [0, 0, height, 0, 0, 0, 0, 0, 0, width - 1, 0, 0])
        # Placed where it says, as panels are.
        hints = XSizeHints(flags=(1 << 0) | (1 << 1), x=0, y=0, width=width, height=height)
        lib.XSetWMNormalHints(dpy, panel, ctypes.byref(hints))
        lib.XMapWindow(dpy, panel)
        lib.XFlush(dpy)

    def _atom(self, name):
        return self._lib.XInternAtom(self._dpy, name, False)

    def _set(self, window, name, kind, values):
        data = (ctypes.c_ulong * len(values))(*values)
        self._lib.XChangeProperty(self._dpy, window, self._atom(name), kind, 32, 0, ctypes.cast(data, ctypes.c_void_p),
                                  len(values))

    def _client_message(self, wid, kind, values):
        event = XEvent()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = wid
        event.xclient.message_type = kind
        event.xclient.format = 32
        for i, value in enumerate(values):
            event.xclient.data[i] = value
        substructure = (1 << 19) | (1 << 20)  # SubstructureNotify | SubstructureRedirect
        self._lib.XSendEvent(self._dpy, self._root, False, substructure, ctypes.byref(event))
        self._lib.XFlush(self._dpy)


def _numbers(text):
    return [int(n) for n in re.findall(r"-?\d+", text.split("=", 1)[1])] if "=" in text else []


class ScaledWindowTest(unittest.TestCase):
    args = []  # snake, window_demo

    def setUp(self):
        self.shots = 0

    def shot_path(self, what):
        return f"scaled_{self._testMethodName[len('test_'):]}_{what}.png"

    def see(self, x, game, what, mismatches):
        """Waits for a screenshot that `mismatches` finds nothing wrong with."""
        def check(shot):
            if game.poll() is not None:
                self.fail(f"the game ended waiting for {what}: status {game.returncode}")
            return mismatches(shot)
        return x.screenshot_until(self.shot_path(what), check)

    def wait_screen(self, x, view, screen, game):
        wait_until(lambda: game.poll() is not None or which_screen(view.pixel_of(x.pixel)) == screen, WAIT, screen)
        self.assertIsNone(game.poll(), f"the game ended waiting for the {screen}")

    def hold_until(self, x, key, reached):
        """Holds `key` down across cycles until `reached()` returns."""
        x.key_down(key)
        try:
            reached()
        finally:
            x.key_up(key)

    def start_game(self, x):
        game = x.start([self.args[0]])
        wid = x.wait_for_window(TITLE, proc=game)
        return game, wid

    def test_small_screens(self):
        # Each screen plays a round its own way: Enter held through both
        # menus, or taps to DIFICIL.
        for width, height, level in [(1366, 768, "Easy"), (1280, 720, "Hard")]:
            with self.subTest(screen=(width, height)), XServer(width, height) as x:
                game, wid = self.start_game(x)
                geometry = x.geometry(wid)
                self.assertTrue(on_screen(geometry, (0, 0, 0, 0), (0, 0, width, height)), geometry)
                self.assertEqual(geometry, (0, 0, width, round(width * HEIGHT / WIDTH)), "as large as fits")
                view = View.centred(*geometry)
                x.give_focus(wid)
                self.see(x, game, f"{width}_menu", lambda shot: scaled_main_menu(shot, view))
                if level == "Easy":
                    x.key_down("Return")
                else:
                    x.tap("Return")
                    self.wait_screen(x, view, "difficulty menu", game)
                    self.hold_until(x, "Down", lambda: wait_until(
                        lambda: ended(game, "the DIFICIL box") or x.pixel(*view.at(630 - 2, 425)) == RED,
                        WAIT, "the DIFICIL box"))
                    x.tap("Return")
                self.see(x, game, f"{width}_round", lambda shot: scaled_round(shot, view, level))
                x.key_up("Return")
                self.assertEqual(game.wait(timeout=WAIT), 0)
                self.assertEqual(game.stdout.read(), EASY_WALL_REPORT if level == "Easy" else HARD_OBSTACLE_REPORT)

    def test_window_manager(self):
        # A large screen keeps the picture pixel for pixel, inside the frame;
        # a laptop's, less a panel, gets it scaled.
        for width, height, panel in [(1600, 900, 0), (1366, 768, 30)]:
            with self.subTest(screen=(width, height), panel=panel), XServer(width, height) as x, \
                    contextlib.closing(Desktop(x, panel)) as desktop:
                game, wid = self.start_game(x)
                workarea = desktop.workarea()
                frame = wait_until(lambda: desktop.frame(wid), WAIT, "the window's frame")
                wait_until(lambda: on_screen(x.geometry(wid), frame, workarea), WAIT, "the framed window on the work area")
                geometry = x.geometry(wid)
                if width == 1600:
                    self.assertEqual(geometry[2:], (WIDTH, HEIGHT))
                    self.see(x, game, f"{width}_menu", lambda shot: main_menu(crop(shot, *geometry), 0))
                else:
                    self.assertLess(geometry[2], WIDTH)
                    view = View.centred(*geometry)
                    self.see(x, game, f"{width}_menu", lambda shot: scaled_main_menu(shot, view))

                # Maximised: the work area less the frame, the picture between bars.
                desktop.maximise(wid)
                wait_until(lambda: "MAXIMIZED_HORZ" in x.run(["xprop", "-id", str(wid), "_NET_WM_STATE"]), WAIT,
                           "a maximised window")
                shown = {}

                def maximised_picture(shot):
                    # The window manager may get there in steps: judge the
                    # picture by the window's size at the moment of the shot.
                    shown["at"] = x.geometry(wid)
                    view = View.centred(*shown["at"])
                    return scaled_main_menu(shot, view) + bars(shot, view, shown["at"])

                self.see(x, game, f"{width}_maximised", maximised_picture)
                maximised = shown["at"]
                self.assertTrue(on_screen(maximised, desktop.frame(wid), workarea), maximised)
                self.assertGreater(maximised[2] * maximised[3], geometry[2] * geometry[3])

                # F11: the whole screen, panel and frame gone; F11 again: back.
                x.run(["xdotool", "windowactivate", "--sync", str(wid)])
                x.tap("F11")
                wait_until(lambda: x.geometry(wid) == (0, 0, width, height), WAIT, "a fullscreen window")
                view = View.centred(0, 0, width, height)
                self.see(x, game, f"{width}_fullscreen",
                         lambda shot: scaled_main_menu(shot, view) + bars(shot, view, (0, 0, width, height)))
                x.tap("F11")
                wait_until(lambda: x.geometry(wid) == maximised, WAIT, "the window as before fullscreen")
                self.assertIsNone(game.poll())

                status, took = close_and_time(x, game, wid)
                self.assertEqual(status, 0)
                self.assertEqual(game.stdout.read(), b"", "a closed game writes nothing")
                self.assertLess(took, CLOSE_LIMIT, "from the close request to the end")

    def test_desktop_scale(self):
        # What a 200 % desktop sets: the window doubles, every page pixel a
        # sharp 2 x 2 square, the picture otherwise the one a 100 % desktop shows.
        with XServer() as x:
            demo = x.start([self.args[1]])
            wid = x.wait_for_window(TITLE)
            LineReader(demo.stderr).next()  # the first delay has shown page 0
            plain = crop(x.screenshot(self.shot_path("plain")), *x.geometry(wid))
        for how in ["GDK_SCALE=2", "Xft.dpi: 192"]:
            with self.subTest(how), XServer(3200, 1700) as x:
                if how.startswith("GDK_SCALE"):
                    x.env["GDK_SCALE"] = "2"
                else:
                    subprocess.run(["xrdb", "-merge"], input=how.encode(), env=x.env, check=True)
                demo = x.start([self.args[1]])
                wid = x.wait_for_window(TITLE)
                LineReader(demo.stderr).next()
                self.assertEqual(x.geometry(wid), (0, 0, 2 * WIDTH, 2 * HEIGHT))
                doubled = crop(x.screenshot(self.shot_path("doubled")), 0, 0, 2 * WIDTH, 2 * HEIGHT)
                stride = 3 * 2 * WIDTH
                for y in range(HEIGHT):
                    upper = doubled._rgb[2 * y * stride:(2 * y + 1) * stride]
                    lower = doubled._rgb[(2 * y + 1) * stride:(2 * y + 2) * stride]
                    self.assertEqual(upper, lower, f"page row {y}: its two screen rows differ")
                    left = b"".join(upper[i:i + 3] for i in range(0, stride, 6))
                    right = b"".join(upper[i:i + 3] for i in range(3, stride, 6))
                    self.assertEqual(left, right, f"page row {y}: a page pixel's two columns differ")
                    self.assertEqual(left, plain._rgb[3 * WIDTH * y:3 * WIDTH * (y + 1)], f"page row {y}")

    def test_diagnose_tells_the_window_the_game_opens(self):
        # `snake --diagnose`, on the screens above and on a 200 % desktop:
        # the screen, the scale and what set it, and the window size the
        # game then really opens at.
        cases = [((1600, 900), {}, "nothing", "the picture pixel for pixel"),
                 ((1366, 768), {}, "nothing", "the picture scaled"),
                 ((3200, 1700), {"GDK_SCALE": "2"}, "GDK_SCALE=2", "the picture scaled 2 times")]
        for (width, height), env, scaled_by, picture in cases:
            with self.subTest(screen=(width, height), env=env), XServer(width, height) as x:
                x.env.update(env)
                found = subprocess.run([self.args[0], "--diagnose"], env=x.env, capture_output=True, text=True,
                                       timeout=WAIT)
                self.assertEqual((found.returncode, found.stderr), (0, ""))
                lines = dict(line.split(": ", 1) for line in found.stdout.splitlines() if ": " in line)
                self.assertEqual(lines["video driver"], "x11")
                self.assertTrue(lines["screen 0 (screen)"].startswith(f"{width} x {height} at (0, 0)"), lines)
                self.assertIn(f"from {scaled_by}", lines["desktop scale"])
                self.assertIn(picture, lines["window"])
                game, wid = self.start_game(x)
                _, _, shown_width, shown_height = x.geometry(wid)
                self.assertTrue(lines["window"].startswith(f"{shown_width} x {shown_height} for the "),
                                (lines["window"], (shown_width, shown_height)))

    def test_keys(self):
        # window_demo reports the game's five keys as read in each cycle. A
        # marker tap of a main arrow ends each look: every read up to it counts.
        with XServer() as x:
            demo = x.start([self.args[1]])
            wid = x.wait_for_window(TITLE)
            lines = LineReader(demo.stderr)
            lines.next()
            x.give_focus(wid)

            def reads_until_marker(expected):
                # Up as the marker, or Down where Up is what the tap must read.
                marker, code = ("Down", "28") if expected == "26" else ("Up", "26")
                x.tap(marker)
                seen = lines.until(lambda line: code in line.split(" keys ")[1].split())
                codes = [c for line in seen for c in line.split(" keys ")[1].split() if c != "-"]
                codes.remove(code)
                return codes

            for key, read in [("KP_Up", "26"), ("KP_Down", "28"), ("KP_Left", "25"), ("KP_Right", "27"),
                              ("KP_Enter", "0D"), ("F11", None), ("F11", None), ("alt+Return", None),
                              ("alt+Return", None)]:
                with self.subTest(key=key):
                    x.tap(key)
                    self.assertEqual(reads_until_marker(read), [read] if read else [])

            # NumLock on: keypad 8 is the digit, not Up.
            x.tap("Num_Lock")
            try:
                x.tap("KP_Up")
                self.assertEqual(reads_until_marker(None), [])
            finally:
                x.tap("Num_Lock")

    def test_keypad_plays(self):
        # The game on the keypad alone: through the menus to DIFICIL, then a
        # round steered off its unsteered course.
        with XServer() as x:
            game, wid = self.start_game(x)
            x.give_focus(wid)
            self.see(x, game, "menu", lambda shot: main_menu(shot, 0))
            # A tap moves the pointer down from the first entry; other moves
            # take a key held, as with the main arrows (held to the last
            # entry, where holding longer changes nothing).
            x.tap("KP_Down")
            self.see(x, game, "menu_down", lambda shot: main_menu(shot, 1))
            self.hold_until(x, "KP_Up", lambda: self.see(x, game, "menu_up", lambda shot: main_menu(shot, 0)))
            x.tap("KP_Enter")
            self.see(x, game, "difficulty", lambda shot: difficulty_menu(shot, 1))
            self.hold_until(x, "KP_Down",
                            lambda: self.see(x, game, "difficulty_down",
                                             lambda shot: difficulty_menu(shot, LEVEL_ENTRY["Hard"])))
            x.tap("KP_Enter")
            self.wait_screen(x, View(0, 0, WIDTH, HEIGHT), "round", game)
            x.tap("KP_Down")
            self.assertEqual(game.wait(timeout=WAIT), 0)
            report = game.stdout.read()
            self.assertEqual(report.split(b"\n")[:2], HARD_OBSTACLE_REPORT.split(b"\n")[:2])
            self.assertNotEqual(report, HARD_OBSTACLE_REPORT, "the round ran unsteered")


if __name__ == "__main__":
    raise SystemExit(run_case(ScaledWindowTest))
