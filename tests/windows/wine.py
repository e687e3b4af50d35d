"""Windows programs under Wine, on the private X servers of support.xserver.

    with XServer() as x, WinePrefix(x) as wine:
        game = wine.start(x, ["snake.exe"])
        window = wine.wait_for_window(x, "Windows BGI")
        wanted = golden_rgb("screens/main_menu_start_game")
        window.wait_for_picture(wanted, game)

A prefix is made once (Wine's first start in a new prefix is the slow one)
and its server is stopped when a test moves to another X server, since the
server keeps the first display's screen as the desktop's. Every wait is for
a state, with support.xserver's generous WAIT.
"""

import ctypes
import os
import shutil
import subprocess
import tempfile
import time

from support.xserver import WAIT, Screenshot, wait_until

_REVERT_TO_POINTER_ROOT = 1

GOLDEN_DIR = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "golden")


def golden_rgb(name):
    """A golden picture's pixels as (width, height, RGB bytes)."""
    shot = Screenshot.load(os.path.join(GOLDEN_DIR, name + ".png"))
    return shot.width, shot.height, shot._rgb


def windows_path(path):
    """A Unix path as a Windows program under Wine names it (drive Z: is /)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class WinePrefix:
    """A Wine prefix of its own in a temporary folder, made on entry on the
    X server `x`, and removed, with every Wine process of it, on exit."""

    def __init__(self, x):
        self._folder = tempfile.mkdtemp(prefix="snake-wine-")
        self.env = {
            "WINEPREFIX": os.path.join(self._folder, "prefix"),
            # Quiet, and no offer to install .NET or a browser engine.
            "WINEDEBUG": "-all",
            "WINEDLLOVERRIDES": "mscoree,mshtml=",
        }
        self._display = None
        self._x = x

    def __enter__(self):
        self._use(self._x)
        subprocess.run(["wineboot", "-i"], env=self._env(self._x), check=True, timeout=600,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return self

    def __exit__(self, *exc):
        self.stop_server()
        shutil.rmtree(self._folder, ignore_errors=True)
        return False

    def _env(self, x):
        return dict(x.env, **self.env)

    def _use(self, x):
        if self._display not in (None, x.display):
            self.stop_server()
        self._display = x.display

    def stop_server(self):
        """Ends every process of the prefix and waits for its server to go."""
        env = dict(os.environ, **self.env)
        subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=env, timeout=WAIT)

    def start(self, x, args, **kwargs):
        """Starts `wine ARGS...` on X server `x`, as x.start does."""
        self._use(x)
        kwargs.setdefault("stdout", subprocess.PIPE)
        kwargs.setdefault("stderr", subprocess.PIPE)
        proc = subprocess.Popen(["wine", *args], env=self._env(x), **kwargs)
        x._children.append(proc)
        return proc

    def run(self, x, args, timeout=WAIT):
        """Runs `wine ARGS...` to its end; returns the CompletedProcess."""
        self._use(x)
        return subprocess.run(["wine", *args], env=self._env(x), capture_output=True, timeout=timeout)

    def wait_for_window(self, x, title, other_than=(), timeout=WAIT):
        """The shown window titled `title` (and none of `other_than`), as a
        Window: Wine gives each top-level window's client area an X window
        of its own, bearing the title."""
        pattern = "^" + title.replace("(", "\\(").replace(")", "\\)") + "$"

        def found():
            ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                                 env=x.env, capture_output=True, text=True).stdout.split()
            ids = [int(i) for i in ids if int(i) not in other_than]
            return ids[0] if ids else None

        return Window(x, wait_until(found, timeout, f"a window titled {title!r}"))


class Window:
    """A program's window on the X server: its client area's place and pixels."""

    def __init__(self, x, wid):
        self.x = x
        self.wid = wid

    def geometry(self):
        """(left, top, width, height) of the client area on the screen."""
        return self.x.geometry(self.wid)

    def focus(self):
        """The keyboard to this window: the pointer into it, and the X input
        focus on it. Wine routes keys to the window it holds active, which
        follows the X focus (not the pointer): a console window opened with
        the program would take them otherwise. When the window goes, the
        focus goes back to the window under the pointer."""
        def pointer_in():
            # Near the bottom right corner, which no console covers; again if
            # the window moved meanwhile, as it does once when it opens.
            left, top, width, height = self.geometry()
            x, y = width - 10, height - 10
            self.x.run(["xdotool", "mousemove", "--window", str(self.wid), str(x), str(y)])
            return self.x.run(["xdotool", "getmouselocation", "--shell"]).split()[:2] == [
                f"X={left + x}", f"Y={top + y}"]

        wait_until(pointer_in, WAIT, "the pointer in the window", poll=0.05)
        connection = self.x._x()
        connection._x.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
        connection._x.XSetInputFocus(connection._dpy, self.wid, _REVERT_TO_POINTER_ROOT, 0)
        connection._x.XSync(connection._dpy, False)

    def rgb(self):
        left, top, width, height = self.geometry()
        return width, height, self.x._x().rgb(left, top, width, height)

    def wait_for_picture(self, wanted, program, ready=None, path=None, timeout=WAIT):
        """Waits until the client area shows `wanted` (golden_rgb's triple)
        pixel for pixel; fails at once if `program` ends meanwhile. With
        `ready`, a cheap test of a few pixels (it gets a pixel(x, y) of the
        client area), the whole area is read
        only once it holds: for pictures shown for one cycle alone. The last
        picture read is saved at `path` when it never matches."""
        deadline = time.monotonic() + timeout
        seen = None
        left, top, _, _ = self.geometry()
        while True:
            if program.poll() is not None:
                raise AssertionError(f"the program ended with status {program.returncode} "
                                     "while waiting for a picture")
            if ready is None or ready(lambda px, py: self.x.pixel(left + px, top + py)):
                seen = self.rgb()
                if seen == wanted:
                    return
            if time.monotonic() > deadline:
                if seen and path:
                    Screenshot(seen[0], seen[1], seen[2]).save_png(path)
                raise AssertionError(f"the window did not show the wanted picture within {timeout} s"
                                     + (f" (last seen: {path})" if seen and path else ""))
            time.sleep(0.002 if ready else 0.02)
