"""The game's window carries the game's icon: the window's _NET_WM_ICON, as
SDL hands it to the X server, is the 64x64 picture that the icon theme gets.

    test_window_icon.py <snake> <make_icons> <scratch-dir>
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "window"))
from xhelpers import Screenshot, XServer  # noqa: E402

SKIP = 77
CYAN = (0, 128, 128)
BLACK = (0, 0, 0)
RED = (128, 0, 0)


def window_icon(x, wid, timeout=5.0):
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


def main():
    snake, make_icons, scratch = sys.argv[1:4]
    for tool in ("Xvfb", "xdotool", "xprop", "convert"):
        if not shutil.which(tool):
            print(f"SKIP: {tool} is missing (scripts/install-deps.sh installs it)")
            return SKIP
    os.makedirs(scratch, exist_ok=True)
    png64, png256, svg = (os.path.join(scratch, name) for name in ("icon-64.png", "icon-256.png", "icon.svg"))
    subprocess.run([make_icons, png64, png256, svg], check=True)
    theme = Screenshot.load(png64)

    # The theme's icon shows the game: cyan frame, black field, red cells.
    colours = {theme.pixel(px, py) for py in range(theme.height) for px in range(theme.width)}
    assert colours == {CYAN, BLACK, RED}, colours
    assert theme.pixel(0, 0) == CYAN and theme.pixel(theme.width // 2, theme.height - 1) == CYAN

    with XServer() as x:
        proc = x.start([snake])
        wid = x.wait_for_window("Windows BGI")
        width, height, pixels = window_icon(x, wid)
        x.close_request(wid)
        proc.wait(timeout=10)

    assert (width, height) == (theme.width, theme.height), (width, height)
    wrong = [(px, py) for py in range(height) for px in range(width)
             if pixels[py * width + px] != theme.pixel(px, py) + (255,)]
    assert not wrong, f"{len(wrong)} icon pixels differ from the theme's, first at {wrong[0]}"
    print(f"window icon: {width}x{height}, same as the theme's")
    return 0


if __name__ == "__main__":
    sys.exit(main())
