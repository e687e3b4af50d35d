"""The game's window carries the game's icon: the window's _NET_WM_ICON, as
SDL hands it to the X server, is the 64x64 picture that the icon theme gets.

usage: test_window_icon.py SNAKE MAKE_ICONS SCRATCH_DIR window_icon
"""

import os
import shutil
import subprocess
import sys
import time
import unittest

from support.cases import run_case
from support.screens import BLACK, CYAN, RED
from support.xserver import Screenshot, XServer


def window_icon(x, wid, timeout=10.0):
    """(width, height, [(r, g, b, a), ...]) of the window's first icon. The
    window may be mapped a moment before its icon is set."""
    deadline = time.monotonic() + timeout
    while True:
        out = x.run(["xprop", "-id", str(wid), "-notype", "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON"])
        _, _, values = out.partition("=")
        words = [int(v) for v in values.replace(",", " ").split()]
        if len(words) >= 2:
            break
        if time.monotonic() > deadline:
            raise AssertionError(f"the window has no icon: {out.strip()!r}")
        time.sleep(0.05)
    width, height = words[0], words[1]
    argb = words[2:2 + width * height]
    return width, height, [((p >> 16) & 255, (p >> 8) & 255, p & 255, p >> 24) for p in argb]


class WindowIcon(unittest.TestCase):
    args = []  # snake, make_icons, scratch folder

    def test_window_icon(self):
        snake, make_icons, scratch = self.args
        for tool in ("Xvfb", "xdotool", "xprop", "convert"):
            if not shutil.which(tool):
                self.skipTest(f"{tool} is missing (scripts/install-deps.sh installs it)")
        os.makedirs(scratch, exist_ok=True)
        png64, png256, svg = (os.path.join(scratch, name) for name in ("icon-64.png", "icon-256.png", "icon.svg"))
        subprocess.run([make_icons, png64, png256, svg], check=True)
        theme = Screenshot.load(png64)

        # The theme's icon shows the game: cyan frame, black field, red cells.
        colours = {theme.pixel(px, py) for py in range(theme.height) for px in range(theme.width)}
        self.assertEqual(colours, {CYAN, BLACK, RED})
        self.assertEqual(theme.pixel(0, 0), CYAN)
        self.assertEqual(theme.pixel(theme.width // 2, theme.height - 1), CYAN)

        with XServer() as x:
            proc = x.start([snake])
            wid = x.wait_for_window("Windows BGI")
            width, height, pixels = window_icon(x, wid)
            x.close_request(wid)
            proc.wait(timeout=10)

        self.assertEqual((width, height), (theme.width, theme.height))
        wrong = [(px, py) for py in range(height) for px in range(width)
                 if pixels[py * width + px] != theme.pixel(px, py) + (255,)]
        self.assertEqual(wrong, [], "icon pixels that differ from the theme's")


if __name__ == "__main__":
    sys.exit(run_case(WindowIcon))
