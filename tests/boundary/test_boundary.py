"""The kit's boundary in the game's own files (check_includes.py): the tree
as it is passes, and each way of reaching past graphics.h, planted in a
copy of a real game file, is refused at its line.

    python3 test_boundary.py SRC CASE
"""

import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))
from support.cases import run_case  # noqa: E402

CHECK = pathlib.Path(__file__).resolve().parent / "check_includes.py"

# Each a line that must be refused, in every kind of game file.
BREACHES = [
    '#include "page.h"',                   # a kit internal by its bare name
    '#include "headless.h"',
    '#include "kit/core/state.h"',         # by its path from src/
    '#include "../kit/core/state.h"',      # relative to the file
    '#include "../../src/kit/core/backend.h"',
    '#include "round/../../kit/core/page.h"',
    '#include "../kit/include/graphics.h"',  # graphics.h, but not by its name
    '#include <SDL2/SDL.h>',               # the libraries behind the kit
    '#include <SDL.h>',
    '#include "SDL2/SDL_keyboard.h"',
    '#include <ft2build.h>',
    '#include FT_FREETYPE_H',              # a header named by a macro
    '#include <emscripten.h>',
    '#include <png.h>',
    '#include <bits/stdc++.h>',            # inside the standard library
    '  #  include <SDL2/SDL.h>',           # spaced out
    '%:include <SDL2/SDL.h>',              # digraph
    '#include_next <SDL2/SDL.h>',
    '#inc\\\nlude <SDL2/SDL.h>',           # line splice
    '#include /* the window */ <SDL2/SDL.h>',
    '/* a comment */ #include <SDL2/SDL.h>',
    '#if __has_include(<SDL2/SDL.h>)\n#endif',
    '#include "screens/no_such_screen.h"',
    'import <SDL2/SDL.h>;',                # a header unit
    'export import "page.h";',
    'import kit.core;',                    # a module
]

# Lines that stay allowed, so the check refuses for the right reason.
ALLOWED = [
    '#include "graphics.h"',
    '#include "round/levels.h"',
    '#include "screens/main_menu.h"',
    '#include "desktop/icon_art.h"',
    '#include <cstdio>',
    '#include <stdio.h>',
    '// #include <SDL2/SDL.h> in a comment',
    '/* #include <SDL2/SDL.h>\n   across lines */',
    'const char* kNote = "#include <SDL2/SDL.h>";',
]

# One game file of each kind: a screen, a round header, the desktop's icon,
# the program's start.
HOSTS = ["screens/main_menu.cpp", "round/food.h", "desktop/icon_art.cpp", "main.cpp"]


def check(src):
    return subprocess.run([sys.executable, str(CHECK), str(src)], capture_output=True, text=True)


class Boundary(unittest.TestCase):
    args = []

    def setUp(self):
        self.src = pathlib.Path(self.args[0]).resolve()
        scratch = tempfile.TemporaryDirectory(prefix="boundary-")
        self.addCleanup(scratch.cleanup)
        self.copy = pathlib.Path(scratch.name) / "src"
        shutil.copytree(self.src, self.copy, ignore=shutil.ignore_patterns("kit"))

    def plant(self, host, line):
        """Puts `line` after the host's last include; returns its line number."""
        path = self.copy / host
        lines = (self.src / host).read_text().split("\n")
        last = max(i for i, text in enumerate(lines) if text.startswith("#include"))
        lines.insert(last + 1, line)
        path.write_text("\n".join(lines))
        return last + 2

    def test_the_game_as_it_is(self):
        result = check(self.src)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_every_planted_breach_is_refused(self):
        for host in HOSTS:
            for line in BREACHES:
                with self.subTest(host=host, line=line):
                    number = self.plant(host, line)
                    result = check(self.copy)
                    self.assertEqual(result.returncode, 1, result.stdout)
                    self.assertIn(f"src/{host}:{number}:", result.stdout)
                    self.assertEqual(len(result.stdout.strip().split("\n")), 2, result.stdout)
                    shutil.copy(self.src / host, self.copy / host)

    def test_what_the_game_may_include_passes(self):
        for host in HOSTS:
            for line in ALLOWED:
                with self.subTest(host=host, line=line):
                    self.plant(host, line)
                    result = check(self.copy)
                    self.assertEqual(result.returncode, 0, result.stdout)
                    shutil.copy(self.src / host, self.copy / host)


if __name__ == "__main__":
    sys.exit(run_case(Boundary))
