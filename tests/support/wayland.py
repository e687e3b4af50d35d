"""Running the game under a real Wayland compositor: a headless sway of its
own (wlroots' headless backend, pixman renderer), pictures read with grim,
keys from a virtual keyboard that stays on the seat (tests/wayland's
virtual_keyboard), window facts and close requests through swaymsg.

    with Sway(keyboard, scale=2, width=3200, height=1800) as sway:
        game = sway.start([snake])
        window = sway.wait_for_window("Windows BGI")
        sway.tap(KEY["Down"])
        sway.wait_for_picture(wanted, game)

sway refuses to run as root: as root it runs as the unprivileged user
SWAY_USER (scripts/test-wayland.sh makes it), in a runtime folder of that
user's, and it ends with the test that started it; the game and the tools run as the caller, who can reach the
compositor's socket there. Every floating window is placed at the output's
top-left corner without a border, so the window's drawing area is the top-
left of each picture. Every wait is for a state, with support.xserver's
generous WAIT.
"""

import ctypes
import glob
import json
import os
import pwd
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from support.xserver import WAIT, Screenshot, end_children, end_server, wait_until

SWAY_USER = "snake-sway"
_PR_SET_PDEATHSIG = 1

# The evdev numbers of the keys the tests press.
KEY = {"Return": 28, "Up": 103, "Down": 108, "Left": 105, "Right": 106, "F11": 87, "Alt": 56,
       "KP_Up": 72, "KP_Down": 80, "KP_Left": 75, "KP_Right": 77, "KP_Enter": 96}


def _end_with_parent():
    """In the compositor's process, before it starts: it ends with the test
    that started it, even one killed by a time-out, rather than stay behind
    with its XWayland."""
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def missing_tools():
    """The programs these tests need that the machine lacks."""
    return [tool for tool in ("sway", "swaymsg", "grim") if not shutil.which(tool)]


class Sway:
    def __init__(self, keyboard, width=1920, height=1080, scale=1, xwayland=False, nameless=False):
        self.width, self.height, self.scale = width, height, scale
        self.xwayland = xwayland
        # None: no keyboard at all (a benchmark's session, which sends no keys).
        self._keyboard_args = keyboard and [keyboard] + (["--no-layout-name"] if nameless else [])
        self._children = []
        self._folder = None
        self._sway = None
        self.keyboard = None
        self.env = None

    def __enter__(self):
        if missing_tools():
            raise unittest.SkipTest(f"{', '.join(missing_tools())} missing: scripts/test-wayland.sh installs them")
        as_user = {}
        self._folder = tempfile.mkdtemp(prefix="snake-sway-")
        os.chmod(self._folder, 0o700)
        if os.geteuid() == 0:
            try:
                user = pwd.getpwnam(SWAY_USER)
            except KeyError:
                raise unittest.SkipTest(f"no user {SWAY_USER} to run sway as: scripts/test-wayland.sh makes it")
            os.chown(self._folder, user.pw_uid, user.pw_gid)
            as_user = {"user": user.pw_uid, "group": user.pw_gid, "extra_groups": []}
        config = os.path.join(self._folder, "config")
        display_file = os.path.join(self._folder, "display")
        # XWayland lets in only sway's user: the caller too, before the tests
        # learn the display's name.
        caller = pwd.getpwuid(os.geteuid()).pw_name
        allow = f"xhost +si:localuser:{caller} >/dev/null; " if self.xwayland else ""
        with open(config, "w") as f:
            f.write(f"xwayland {'enable' if self.xwayland else 'disable'}\n"
                    f"output HEADLESS-1 resolution {self.width}x{self.height} scale {self.scale}\n"
                    "default_border none\ndefault_floating_border none\n"
                    'for_window [app_id=".*"] floating enable, move position 0 0\n'
                    'for_window [class=".*"] floating enable, move position 0 0\n'
                    f"exec sh -c '{allow}echo \"$DISPLAY\" > {display_file}'\n")
        os.chmod(config, 0o644)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self._folder,
               "XDG_RUNTIME_DIR": self._folder, "WLR_BACKENDS": "headless", "WLR_RENDERER": "pixman",
               "WLR_LIBINPUT_NO_DEVICES": "1"}
        self._sway = subprocess.Popen([shutil.which("sway"), "-c", config], env=env, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.PIPE, cwd=self._folder, preexec_fn=_end_with_parent,
                                      **as_user)

        def socket():
            if self._sway.poll() is not None:
                raise RuntimeError("sway ended: " + self._sway.stderr.read().decode(errors="replace")[-2000:])
            found = [p for p in glob.glob(os.path.join(self._folder, "wayland-*")) if not p.endswith(".lock")]
            ipc = glob.glob(os.path.join(self._folder, "sway-ipc.*.sock"))
            return found and ipc and os.path.exists(display_file) and (found[0], ipc[0])

        wayland, self._ipc = wait_until(socket, WAIT, "sway socket")
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self._folder, WAYLAND_DISPLAY=os.path.basename(wayland))
        for name in ("DISPLAY", "SDL_VIDEODRIVER", "GDK_SCALE", "QT_SCALE_FACTOR"):
            self.env.pop(name, None)
        if self.xwayland:
            with open(display_file) as f:
                self.env["DISPLAY"] = f.read().strip()
        # The keyboard is on the seat before any window takes it, as a
        # player's is: no key is held when the game's window gets the focus.
        if self._keyboard_args:
            self.keyboard = self.start(self._keyboard_args, stdin=subprocess.PIPE, stderr=None)
            if self.keyboard.stdout.readline() != b"ready\n":
                raise RuntimeError("the virtual keyboard did not start")
        return self

    def __exit__(self, *exc):
        end_children(self._children)
        end_server(self._sway)
        shutil.rmtree(self._folder, ignore_errors=True)
        return False

    def start(self, args, **kwargs):
        """Starts a program in this session, stdout and stderr piped; it is
        killed, if still running, when sway stops."""
        kwargs.setdefault("stdout", subprocess.PIPE)
        kwargs.setdefault("stderr", subprocess.PIPE)
        proc = subprocess.Popen(args, env=kwargs.pop("env", self.env), **kwargs)
        self._children.append(proc)
        return proc

    # --- the compositor ---

    def msg(self, *args):
        out = subprocess.run(["swaymsg", "-s", self._ipc, "-r", *args], check=True, capture_output=True,
                             text=True, env=self.env).stdout
        return json.loads(out) if out.strip() else None

    def windows(self):
        """Every client window sway holds, as its tree gives them."""
        found = []

        def walk(node):
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                if child.get("shell"):
                    found.append(child)
                walk(child)

        walk(self.msg("-t", "get_tree"))
        return found

    def wait_for_window(self, title, timeout=WAIT, game=None):
        """The window titled `title` once it shows with the keyboard (the
        focus, without a keyboard on the seat)."""
        def shown():
            if game is not None and game.poll() is not None:
                raise AssertionError(f"the game ended with status {game.returncode} before its window showed")
            return next((w for w in self.windows()
                         if w.get("name") == title and w.get("visible") and w.get("focused")), None)

        return wait_until(shown, timeout, f"window titled {title!r} with the keyboard")

    def close_request(self, window):
        """What a player's click on the close button does: the compositor
        asks the window to close (xdg_toplevel.close, or WM_DELETE_WINDOW
        under XWayland). Returns the monotonic time it was sent."""
        sent = time.monotonic()
        self.msg(f"[con_id={window['id']}] kill")
        return sent

    # --- keys ---

    def _key(self, what, code):
        self.keyboard.stdin.write(f"{what} {code}\n".encode())
        self.keyboard.stdin.flush()
        answer = self.keyboard.stdout.readline()
        if answer != b"ok\n":
            raise RuntimeError(f"the virtual keyboard answered {answer!r}")

    def key_down(self, code):
        self._key("press", code)

    def key_up(self, code):
        self._key("release", code)

    def tap(self, code):
        self.key_down(code)
        self.key_up(code)

    # --- pictures ---

    def screenshot(self, left=0, top=0, width=None, height=None):
        """The output's pixels in a box given in its logical pixels; at scale
        S each is S x S pixels of the picture."""
        width = int(self.width / self.scale) - left if width is None else width
        height = int(self.height / self.scale) - top if height is None else height
        ppm = subprocess.run(["grim", "-t", "ppm", "-g", f"{left},{top} {width}x{height}", "-"], check=True,
                             capture_output=True, env=self.env).stdout
        magic, w, h, maxval, rgb = ppm.split(maxsplit=4)
        if magic != b"P6" or maxval != b"255":
            raise ValueError(f"unexpected picture from grim: {magic!r} {maxval!r}")
        return Screenshot(int(w), int(h), rgb)

    def wait_for_picture(self, wanted, game, width, height, path=None, timeout=WAIT):
        """Waits until the box (0, 0, width, height) of the output, in
        logical pixels, shows `wanted(shot)` true; fails at once if the game
        ends meanwhile. The last shot is saved at `path` when none matched."""
        deadline = time.monotonic() + timeout
        while True:
            if game.poll() is not None:
                raise AssertionError(f"the game ended with status {game.returncode} while waiting for a picture")
            shot = self.screenshot(0, 0, width, height)
            if wanted(shot):
                return shot
            if time.monotonic() > deadline:
                if path:
                    shot.save_png(path)
                raise AssertionError(f"the window did not show the wanted picture within {timeout} s"
                                     + (f" (last seen: {path})" if path else ""))
