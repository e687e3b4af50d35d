"""snake.exe under Wine, on private X servers, against the Linux game: its
pictures are the goldens pixel for pixel, its reports and command-line
answers are the Linux bytes, it fits a small screen, ends with status 0 on
a close request, pauses on its keys and when its window loses the
keyboard, shows the report in a message window when asked to or when
started as Explorer starts it, plays again from there, and is one
self-contained file that imports only Windows' own DLLs.

usage: wine_tests.py BUILD_WINDOWS LINUX_SNAKE [unittest options, e.g. -k CASE]
  BUILD_WINDOWS  the Windows build folder (snake.exe, window_texts.exe, the zip)
  LINUX_SNAKE    the Linux game, for what must be the same on both
Scripts/test-windows.sh builds both and runs this. One Wine prefix serves
the whole run. Pictures that never matched are left in the working folder
as wine_<case>.png.
"""

import glob
import os
import select
import subprocess
import sys
import time
import unittest
import zipfile

from support.game import CLOSING_LINE, EASY_WALL_REPORT, HARD_OBSTACLE_REPORT, TITLE
from support.screens import BLACK, LEVELS, RED, content_bands, no_pause_notice, pause_notice, which_screen
from support.xserver import WAIT, Screenshot, XServer, wait_exit, wait_until
from wine import GOLDEN_DIR, WinePrefix, Window, golden_rgb, windows_path

BUILD = LINUX_SNAKE = None

# DLLs that every Windows has; the program may import nothing else.
SYSTEM_DLLS = {"advapi32.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll", "ole32.dll",
               "oleaut32.dll", "setupapi.dll", "shell32.dll", "user32.dll", "version.dll", "winmm.dll"}
SIZE_LIMIT = 4 * 1024 * 1024

with open(os.path.join(GOLDEN_DIR, "web", "enter_left_report.txt"), "rb") as f:
    ENTER_LEFT_REPORT = f.read()

PICTURES = {name: golden_rgb(name) for name in (
    "screens/main_menu_start_game", "screens/main_menu_regulament", "screens/main_menu_exit",
    "screens/rules", "screens/difficulty_usor", "screens/difficulty_dificil", "screens/difficulty_back",
    "web/easy_round_frame21", "web/hard_round_frame21")}


def snake_exe():
    return os.path.join(BUILD, "snake.exe")


def frame_marker(level, picture):
    """For a round picture of a snake running right: a test that the head
    stands where the picture has it (red) and has not yet moved on (black
    ahead), cheap enough to poll between frames."""
    _, head_y = LEVELS[level]["head"]
    food_x, food_y = LEVELS[level]["food"]
    width, _, rgb = picture
    y = head_y + 5
    reds = [px for px in range(width) if tuple(rgb[3 * (y * width + px):3 * (y * width + px) + 3]) == RED
            and not (food_y == head_y and food_x <= px < food_x + 10)]
    head_x = max(reds)
    return lambda pixel: pixel(head_x, y) == RED and pixel(head_x + 10, y) == BLACK


def read_bytes(stream, size, timeout=2 * WAIT):
    """Up to `size` bytes from a child's output, as they come: fewer when it
    closes the output or when the time-out passes."""
    out = b""
    deadline = time.monotonic() + timeout
    while len(out) < size:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([stream], [], [], left)[0]:
            break
        chunk = os.read(stream.fileno(), size - len(out))
        if not chunk:
            break
        out += chunk
    return out


class Player:
    """Drives one game on an X server, whichever the platform: `start` makes
    (process, Window)."""

    def __init__(self, test, x, start, main_menu=None):
        self.test, self.x = test, x
        self.game, self.window = start()
        # Focus once the window shows the main menu, settled where it fits.
        if main_menu:
            main_menu(self)
        else:
            self.see("screens/main_menu_start_game")
        self.window.focus()

    def see(self, name, ready=None):
        self.window.wait_for_picture(PICTURES[name], self.game, ready=ready,
                                     path=f"wine_{self.test._testMethodName[len('test_'):]}.png")

    def tap(self, key, then):
        self.x.tap(key)
        self.see(then)

    def hold_until(self, key, then):
        self.x.key_down(key)
        try:
            self.see(then)
        finally:
            self.x.key_up(key)

    def ending(self):
        status = wait_exit(self.game, timeout=2 * WAIT)
        return status, self.game.stdout.read()

    def see_paused(self, paused):
        """Waits for the pause's notice over the picture, or for it to go."""
        check = pause_notice if paused else no_pause_notice
        wait_until(lambda: not check(Screenshot(*self.window.rgb())), WAIT,
                   "the pause's notice" + ("" if paused else " gone"))


class ProgramFile(unittest.TestCase):
    """The .exe and the zip, as they are handed to players."""

    def test_imports_only_system_dlls(self):
        dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", snake_exe()], check=True,
                              capture_output=True, text=True).stdout
        imported = {line.split(":", 1)[1].strip().lower() for line in dump.splitlines()
                    if line.strip().startswith("DLL Name:")}
        self.assertIn("kernel32.dll", imported)
        self.assertLessEqual(imported, SYSTEM_DLLS)

    def test_size_limit(self):
        self.assertLessEqual(os.path.getsize(snake_exe()), SIZE_LIMIT)

    def test_resources(self):
        with open(snake_exe(), "rb") as f:
            exe = f.read()
        for text in ("PerMonitorV2", "asInvoker"):  # the manifest
            self.assertIn(text.encode(), exe)
        for text in ("ProductName", "Snake Menu Game", "MIT License"):  # the version information
            self.assertIn(text.encode("utf-16-le"), exe)
        # The icon: its PNGs, 256 pixels the largest.
        self.assertIn(b"\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x01\x00\x00\x00\x01\x00", exe)

    def test_zip(self):
        (path,) = glob.glob(os.path.join(BUILD, "snake-*-windows-x86_64.zip"))
        with zipfile.ZipFile(path) as z:
            names = {name.split("/", 1)[1] for name in z.namelist() if not name.endswith("/")}
            self.assertEqual(names, {"snake.exe", "README.txt", "LICENSE.txt", "fonts-LICENSE.txt"})
            # The players' text, for Notepad: CRLF line ends, this version.
            folder = z.namelist()[0].split("/", 1)[0]
            readme = z.read(f"{folder}/README.txt")
            self.assertNotIn(b"\n", readme.replace(b"\r\n", b""))
            self.assertIn(folder.split("-")[1].encode(), readme.split(b"\r\n")[0])
            folder = z.namelist()[0].split("/", 1)[0]
            with open(snake_exe(), "rb") as f:
                self.assertEqual(z.read(f"{folder}/snake.exe"), f.read())


    def test_installer_package(self):
        """What Windows reads in the MSI to choose the kind of install, which
        Wine's msiexec does not (see test_installer): ALLUSERS=2 with
        MSIINSTALLPERUSER=1, per-user unless an administrator asks for the
        machine; no rights asked when it starts (the word count's bit 3)."""
        (msi,) = glob.glob(os.path.join(BUILD, "snake-*-windows-x86_64.msi"))

        table = subprocess.run(["msiinfo", "export", msi, "Property"], check=True, capture_output=True,
                               text=True).stdout
        properties = dict(line.split("\t") for line in table.splitlines()[3:])
        self.assertEqual((properties["ALLUSERS"], properties["MSIINSTALLPERUSER"]), ("2", "1"))
        summary = subprocess.run(["msiinfo", "suminfo", msi], check=True, capture_output=True, text=True).stdout
        word_count = int(next(line for line in summary.splitlines() if line.startswith("Source:")).split()[1])
        self.assertTrue(word_count & 8, summary)


# One X server of the usual size and one Wine prefix for the whole run.
X = WINE = None


def setUpModule():
    global X, WINE
    X = XServer().__enter__()
    WINE = WinePrefix(X).__enter__()


def tearDownModule():
    WINE.__exit__(None, None, None)
    X.__exit__(None, None, None)


class WineCase(unittest.TestCase):
    x = None  # the class's X server

    @property
    def wine(self):
        return WINE

    def windows_game(self, *args):
        game = WINE.start(self.x, [snake_exe(), *args])
        self.addCleanup(self.end, game)
        return game, WINE.wait_for_window(self.x, TITLE)

    def linux_game(self, *args):
        game = self.x.start([LINUX_SNAKE, *args])
        self.addCleanup(self.end, game)
        return game, Window(self.x, self.x.wait_for_window(TITLE))

    @staticmethod
    def end(game):
        if game.poll() is None:
            game.kill()
            game.wait()

    def play(self, *args):
        return Player(self, self.x, lambda: self.windows_game(*args))

    def enter_and_left_held(self, player):
        """Enter and Left held from the main menu on: START GAME, USOR, and a
        round whose report is a golden. Returns the report from stdout."""
        self.x.key_down("Return")
        self.x.key_down("Left")
        try:
            return read_bytes(player.game.stdout, len(ENTER_LEFT_REPORT))
        finally:
            self.x.key_up("Left")
            self.x.key_up("Return")

    def close_report_box(self, game, box):
        """Checks that the message window `box` is the game's own small
        window showing the report's three lines over a button, then closes
        it with Enter."""
        listed = WINE.run(self.x, [os.path.join(BUILD, "window_texts.exe"), TITLE])
        texts = listed.stdout.decode().replace("\r\n", "\n")
        self.assertIn("window SDL_app\n", texts)  # a window of the game's own
        self.assertLess(box.geometry()[2:], (1550, 800), "a small window")
        # Drawn a moment after it is shown: three text lines over one button.
        bands = wait_until(lambda: (lambda b: b if len(b) == 4 else None)(
                               content_bands(self.x.screenshot(), *box.geometry())),
                           WAIT, "three lines and a button in the message window")
        lines, button = bands[:3], bands[3]
        self.assertGreater(button[1] - button[0], max(b - t for t, b, _, _ in lines), f"the button: {bands}")
        self.assertIsNone(game.poll(), "the game waits for the message window")
        box.focus()
        self.x.tap("Return")


class GameUnderWine(WineCase):
    """Cases on a 1600 x 900 screen, which holds the window at its size."""

    @classmethod
    def setUpClass(cls):
        cls.x = X

    # --- cases ---

    def test_command_line_as_on_linux(self):
        for args in (["--help"], ["--version"], ["--bogus"], ["stray"], ["--show-report", "--help"]):
            with self.subTest(args=args):
                linux = subprocess.run([LINUX_SNAKE, *args], capture_output=True, timeout=WAIT)
                windows = self.wine.run(self.x, [snake_exe(), *args])
                self.assertEqual((windows.returncode, windows.stdout, windows.stderr),
                                 (linux.returncode, linux.stdout, linux.stderr))

    def test_menus_and_exit(self):
        p = self.play()
        p.hold_until("Down", "screens/main_menu_exit")
        p.hold_until("Up", "screens/main_menu_start_game")
        p.tap("Return", "screens/difficulty_usor")
        p.hold_until("Down", "screens/difficulty_dificil")
        p.hold_until("Up", "screens/difficulty_back")
        p.tap("Return", "screens/main_menu_start_game")
        p.tap("Down", "screens/main_menu_regulament")
        p.tap("Return", "screens/rules")
        p.tap("Return", "screens/main_menu_start_game")
        p.hold_until("Down", "screens/main_menu_exit")
        self.x.tap("Return")
        self.assertEqual(p.ending(), (0, CLOSING_LINE))

    def test_round_frames_and_reports(self):
        for level, report in (("Easy", EASY_WALL_REPORT), ("Hard", HARD_OBSTACLE_REPORT)):
            with self.subTest(level):
                p = self.play()
                p.tap("Return", "screens/difficulty_usor")
                if level == "Hard":
                    p.hold_until("Down", "screens/difficulty_dificil")
                self.x.tap("Return")
                frame = f"web/{level.lower()}_round_frame21"
                p.see(frame, ready=frame_marker(level, PICTURES[frame]))
                self.assertEqual(p.ending(), (0, report))

    def test_enter_and_left_held_from_the_start(self):
        p = self.play()
        self.assertEqual(self.enter_and_left_held(p), ENTER_LEFT_REPORT)
        self.assertEqual(p.ending(), (0, b""))

    def test_hard_round_with_a_turn_as_on_linux(self):
        """DIFICIL chosen with Down still held: the snake turns down in the
        round's first frame, whenever the keys arrive."""
        reports = {}
        for platform, start in (("Linux", self.linux_game), ("Windows", self.windows_game)):
            p = Player(self, self.x, start)
            p.tap("Return", "screens/difficulty_usor")
            self.x.key_down("Down")
            try:
                p.see("screens/difficulty_dificil")
                self.x.key_down("Return")
                reports[platform] = p.ending()
            finally:
                self.x.key_up("Return")
                self.x.key_up("Down")
        self.assertIn(b"Dificultate jucata: DIFICIL\n", reports["Linux"][1])
        self.assertEqual(reports["Windows"], reports["Linux"])

    def test_close_request(self):
        for screen in ("main menu", "round"):
            with self.subTest(screen):
                p = self.play()
                if screen == "round":
                    p.tap("Return", "screens/difficulty_usor")
                    self.x.tap("Return")
                    p.see("web/easy_round_frame21", ready=frame_marker("Easy", PICTURES["web/easy_round_frame21"]))
                self.x.close_request(p.window.wid)
                self.assertEqual(p.ending(), (0, b""))

    def test_pause_by_its_keys_and_by_the_focus_going(self):
        """P and Esc pause a round and go on; the keyboard going to another
        window pauses it until P. Paused, nothing moves and no frame counts:
        the report is an unsteered round's."""
        p = self.play()
        p.tap("Return", "screens/difficulty_usor")
        self.x.tap("Return")
        p.see("web/easy_round_frame21", ready=frame_marker("Easy", PICTURES["web/easy_round_frame21"]))
        root = int(self.x.run(["xdotool", "search", "--maxdepth", "0", ""]).split()[0])

        def focus_away():
            self.x.run(["xdotool", "windowfocus", str(root)])

        for pause, resume, seconds in ((lambda: self.x.tap("p"), "p", 5), (lambda: self.x.tap("Escape"), "Escape", 1),
                                       (focus_away, "p", 1)):
            with self.subTest(resume=resume):
                pause()
                p.see_paused(True)
                paused = p.window.rgb()
                until = time.monotonic() + seconds
                while time.monotonic() < until:
                    self.assertEqual(p.window.rgb(), paused, "the picture moved while paused")
                    time.sleep(0.1)
                # The keyboard back: Wine's active window follows the X focus,
                # and is made so once more.
                p.window.focus()
                WINE.run(self.x, [os.path.join(BUILD, "window_texts.exe"), "--activate", TITLE])
                self.x.tap(resume)
                p.see_paused(False)
        self.assertEqual(p.ending(), (0, EASY_WALL_REPORT))

    def test_play_again_from_the_report_box(self):
        """J in the report's window: this run ends, a new one opens its
        window, and its report comes on the same output."""
        p = self.play("--show-report")
        # The new run is no child of the test's: ended, if still running, by name.
        self.addCleanup(lambda: WINE.run(self.x, ["taskkill", "/f", "/im", "snake.exe"]))
        self.assertEqual(self.enter_and_left_held(p), ENTER_LEFT_REPORT)
        box = WINE.wait_for_window(self.x, TITLE, other_than=(p.window.wid,))
        box.focus()
        self.x.tap("j")
        self.assertEqual(wait_exit(p.game), 0)
        # The new run, known only by its window and the output it shares with
        # the first. The first run's windows went with its X connection, and
        # the X server hands their ids to the next client it takes, so the
        # new window may well bear the first one's id: any window of the
        # title is the new run's now.
        again = _Unseen()
        again.stdout = p.game.stdout
        window = WINE.wait_for_window(self.x, TITLE)
        second = Player(self, self.x, lambda: (again, window))
        self.assertEqual(self.enter_and_left_held(second), ENTER_LEFT_REPORT)
        box = WINE.wait_for_window(self.x, TITLE, other_than=(window.wid,))
        box.focus()
        self.x.tap("Return")
        self.assertEqual(read_bytes(p.game.stdout, 1), b"", "the output closes as the second run ends")

    def test_show_report_box_closes_with_enter(self):
        p = self.play("--show-report")
        self.assertEqual(self.enter_and_left_held(p), ENTER_LEFT_REPORT)
        box = WINE.wait_for_window(self.x, TITLE, other_than=(p.window.wid,))
        self.close_report_box(p.game, box)
        self.assertEqual(p.ending(), (0, b""))


class _Unseen:
    """A game whose process the test cannot follow: taken as running."""

    returncode = None

    def poll(self):
        return None


class ExplorerStartUnderWine(WineCase):
    """A desktop as Explorer's is, with a window manager (openbox) that
    gives new windows the keyboard, as Windows' does."""

    @classmethod
    def setUpClass(cls):
        cls.x = XServer().__enter__()
        cls.x.start(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: "window id" in cls.x.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]),
                   WAIT, "openbox")

    @classmethod
    def tearDownClass(cls):
        WINE.stop_server()  # it knows this screen as the desktop's
        cls.x.__exit__(None, None, None)

    def play_as_from_explorer(self, target, shot):
        """Starts `target` (snake.exe or a shortcut to it) as Explorer does,
        with a console of its own (Wine's start does the same), and checks
        that the game's window comes up uncovered and takes the first keys,
        pressed as soon as the main menu shows and with no click or focus
        from the test: Enter and Left held play the round, whose report also
        shows in a message window, closed with Enter."""
        # The pointer off every window, in the screen's corner: the keys go
        # where the programs put the keyboard, not under the pointer.
        self.x.run(["xdotool", "mousemove", "--sync", "1599", "899"])
        # Start waits for a program, not for what a shortcut starts: the
        # game is then followed by its window alone.
        shortcut = target.endswith(".lnk")
        start = WINE.start(self.x, ["start", "/wait", "/unix", target])
        game = _Unseen() if shortcut else start
        try:
            window = WINE.wait_for_window(self.x, TITLE)
            # Uncovered: the console lies over none of it.
            window.wait_for_picture(PICTURES["screens/main_menu_start_game"], game, path=shot)
            self.x.key_down("Return")
            self.x.key_down("Left")
            try:
                box = WINE.wait_for_window(self.x, TITLE, other_than=(window.wid,))
            finally:
                self.x.key_up("Left")
                self.x.key_up("Return")
            self.close_report_box(game, box)
            if shortcut:
                # xdotool finds none: status 1.
                wait_until(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"],
                                                  env=self.x.env, capture_output=True).returncode == 1,
                           WAIT, "the game's windows gone")
            else:
                self.assertEqual(wait_exit(game), 0)
        finally:
            # A game left by a failure would pass for the next start's window.
            self.end(start)
            WINE.run(self.x, ["taskkill", "/f", "/im", "snake.exe"])

    def test_started_from_explorer_in_front_with_the_keys(self):
        """The console the system opens for the program stays behind the
        game's window, which has the keyboard: so in each of several starts."""
        for start in range(1, 4):
            with self.subTest(start=start):
                self.play_as_from_explorer(snake_exe(), f"wine_explorer_start{start}.png")

    def prefix_state(self):
        """What an install can leave in the prefix: every file under C:
        but the temporary ones, and every registry key of the user's and the
        machine's software, with the number of values it holds."""
        drive = os.path.join(WINE.env["WINEPREFIX"], "drive_c")
        files = set()
        for folder, subfolders, names in os.walk(drive):
            relative = os.path.relpath(folder, drive)
            subfolders[:] = [d for d in subfolders if d.lower() != "temp"]
            files.update(os.path.join(relative, name) for name in names)
        keys = {}
        for root in ("HKCU\\Software", "HKLM\\Software"):
            export = os.path.join(WINE.env["WINEPREFIX"], "export.reg")
            WINE.run(self.x, ["reg", "export", root, windows_path(export), "/y"])
            with open(export, "rb") as f:
                text = f.read().decode("utf-16")
            os.remove(export)
            key = None
            for line in text.splitlines():
                if line.startswith("["):
                    key = line
                    keys[key] = 0
                elif key and line.strip():
                    keys[key] += 1
        return files, keys

    def test_installer(self):
        """The MSI installed silently, each kind as it is asked for: the game,
        the players' text and the licences in that kind's programs folder, a
        Start-menu shortcut with the game's icon, an entry in Apps & features
        with the version and publisher, and the game's registry keys under
        that kind's hive. The shortcut plays as Explorer starts the game.
        The uninstall leaves the prefix as it found it."""
        (msi,) = glob.glob(os.path.join(BUILD, "snake-*-windows-x86_64.msi"))
        version = os.path.basename(msi).split("-")[1]
        drive = os.path.join(WINE.env["WINEPREFIX"], "drive_c")
        user_programs = os.path.join(drive, "users", "*", "AppData", "Local", "Programs")
        # Wine's msiexec takes the package's ALLUSERS=2 as 1 whatever
        # MSIINSTALLPERUSER says, and counts its user as an administrator:
        # its plain install is machine-wide, where Windows' is the user's
        # (ProgramFile.test_installer_package checks what Windows reads), so
        # the per-user install is asked for with an empty ALLUSERS, and so
        # is its uninstall, which Windows runs in the kind the product was
        # installed in and Wine again as machine-wide. And Wine's Start menu
        # is the user's in either kind, where Windows gives a machine-wide
        # install every user's (C:\ProgramData\Microsoft\Windows\Start Menu\Programs).
        start_menu = os.path.join(drive, "users", "*", "AppData", "Roaming", "Microsoft", "Windows", "Start Menu",
                                  "Programs")
        machine_programs = os.path.join(drive, "Program Files")
        # (kind, install's properties, uninstall's, programs folder, hive of the game's keys)
        kinds = (("per-user", ['ALLUSERS=""'], ['ALLUSERS=""'], user_programs, "HKEY_CURRENT_USER"),
                 ("machine-wide", ["ALLUSERS=1"], [], machine_programs, "HKEY_LOCAL_MACHINE"),
                 ("machine-wide", ['MSIINSTALLPERUSER=""'], [], machine_programs, "HKEY_LOCAL_MACHINE"))
        for kind, install, uninstall, programs, hive in kinds:
            with self.subTest(kind, properties=install):
                self.install_play_and_remove(msi, version, (install, uninstall), programs, start_menu, hive)

    def install_play_and_remove(self, msi, version, properties, programs, start_menu, hive):
        install, uninstall = properties
        before = self.prefix_state()
        installed = WINE.run(self.x, ["msiexec", "/i", windows_path(msi), "/qn", *install], timeout=4 * WAIT)
        self.assertEqual(installed.returncode, 0, installed.stderr)
        try:
            (folder,) = glob.glob(os.path.join(programs, "Snake Menu Game"))
            self.assertEqual(sorted(os.listdir(folder)),
                             ["LICENSE.txt", "README.txt", "fonts-LICENSE.txt", "snake.exe"])
            with open(os.path.join(folder, "snake.exe"), "rb") as f, open(snake_exe(), "rb") as g:
                self.assertEqual(f.read(), g.read())
            (shortcut,) = glob.glob(os.path.join(start_menu, "Snake Menu Game.lnk"))
            # The game's own keys under the kind's hive.
            game_keys = {key for key in self.prefix_state()[1] if key.endswith("\\Snake Menu Game]")}
            self.assertTrue(game_keys, "the game's registry keys")
            self.assertEqual({key.split("\\", 1)[0] for key in game_keys}, {f"[{hive}"})
            # Wine lists every product under HKLM, whatever the kind.
            entries = ""
            for root in ("HKCU", "HKLM"):
                entries += WINE.run(self.x, ["reg", "query", f"{root}\\Software\\Microsoft\\Windows\\CurrentVersion"
                                             "\\Uninstall", "/s"]).stdout.decode(errors="replace")
            entry = next((e for e in entries.split("\r\n\r\n") if "Snake Menu Game" in e), "")
            for name, value in (("DisplayName", "Snake Menu Game"), ("DisplayVersion", version),
                                ("Publisher", "Snake Menu Game developers")):
                self.assertRegex(entry, rf"{name}\s+REG_SZ\s+{value}\r\n", f"Apps & features: {entries}")
            self.play_as_from_explorer(shortcut, "wine_installed_shortcut.png")
        finally:
            removed = WINE.run(self.x, ["msiexec", "/x", windows_path(msi), "/qn", *uninstall], timeout=4 * WAIT)
        self.assertEqual(removed.returncode, 0, removed.stderr)
        after = self.prefix_state()
        self.assertEqual(after[0] - before[0], set(), "files left by the uninstall")
        # The installer service keeps the folders of its own records (Wine
        # makes them at the first install), empty again once the game's
        # records are gone; Wine's menu builder notes the host's menu
        # entries for a shortcut under its own key, in its own time, when
        # the shortcut comes and goes; nothing else may stay.
        left = {key: values for key, values in after[1].items()
                if key not in before[1] and not key.startswith("[HKEY_CURRENT_USER\\Software\\Wine\\")}
        self.assertEqual({key: values for key, values in left.items()
                          if values or "Snake" in key or "Installer" not in key and "Temporary" not in key},
                         {}, "registry keys left by the uninstall")


class ScaledGameUnderWine(WineCase):
    """A 1280 x 720 screen, smaller than the page: the window fits it and
    shows the picture scaled."""

    @classmethod
    def setUpClass(cls):
        cls.x = XServer(1280, 720).__enter__()

    @classmethod
    def tearDownClass(cls):
        WINE.stop_server()  # it knows this screen as the desktop's
        cls.x.__exit__(None, None, None)

    def test_window_fits_and_the_round_reports_as_before(self):
        def main_menu(player):
            def shown():
                left, top, width, _ = player.window.geometry()
                scale = width / 1550
                return which_screen(lambda px, py: self.x.pixel(left + int((px + 0.5) * scale),
                                                                 top + int((py + 0.5) * scale))) == "main menu"
            wait_until(shown, what="the main menu, scaled")

        p = Player(self, self.x, self.windows_game, main_menu)
        left, top, width, height = p.window.geometry()
        self.assertGreaterEqual(min(left, top), 0)
        self.assertLessEqual((left + width, top + height), (1280, 720))
        self.assertLessEqual(abs(width * 800 - height * 1550), 1550, "the page's shape")
        self.assertEqual(self.enter_and_left_held(p), ENTER_LEFT_REPORT)
        self.assertEqual(p.ending(), (0, b""))


def main():
    global BUILD, LINUX_SNAKE
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    BUILD, LINUX_SNAKE = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]], verbosity=2)


if __name__ == "__main__":
    main()
