#!/usr/bin/env python3
"""The kit's boundary, read from the game's own files.

    check_includes.py SRC

Every file of the game under SRC (screens/, round/, desktop/ and main*.cpp)
may include "graphics.h", the game's own headers by their folder
("round/levels.h", "screens/main_menu.h", "desktop/icon_art.h") and the
standard library's headers (<cstdio>, <vector>, ...). Any other include is
refused, whatever its spelling: a kit header by its bare name or its path,
a relative path, an SDL or FreeType header, a header named by a macro, a
`#include_next`, an include behind a line splice or a comment, a
`__has_include` of any of them, or an `import` of a header or a module. Prints one line per refused include
(file:line: what, why) and exits 1 when there is one, 0 otherwise.

The build's include path already keeps most of these out (a bare kit name
does not compile in game code); this check also catches what the path
cannot: relative paths and system headers.
"""

import pathlib
import re
import sys

GAME_FOLDERS = ("screens", "round", "desktop")

# C++20's standard library headers, and the C library's under their C++
# names and their C names.
_CXX = """
algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex
concepts condition_variable coroutine deque exception execution filesystem format
forward_list fstream functional future initializer_list iomanip ios iosfwd iostream
istream iterator latch limits list locale map memory memory_resource mutex new
numbers numeric optional ostream queue random ranges ratio regex scoped_allocator
semaphore set shared_mutex source_location span sstream stack stdexcept stop_token
streambuf string string_view syncstream system_error thread tuple type_traits
typeindex typeinfo unordered_map unordered_set utility valarray variant vector version
"""
_C = """
assert complex ctype errno fenv float inttypes iso646 limits locale math setjmp signal
stdalign stdarg stdbool stddef stdint stdio stdlib string tgmath time uchar wchar wctype
"""
STANDARD_HEADERS = set(_CXX.split()) | {"c" + name for name in _C.split()} | {
    name + ".h" for name in _C.split()}

_DIRECTIVE = re.compile(r"^[ \t]*(?:#|%:)[ \t]*(include_next|include|import|embed)\b[ \t]*(.*)$")
_IMPORT = re.compile(r"^[ \t]*(?:export[ \t]+)?import[ \t]+([^;]*);")
_HAS_INCLUDE = re.compile(r"__has_include(?:_next)?\s*\(\s*([^)]*)\)")
_GAME_HEADER = re.compile(r"^(%s)/[A-Za-z0-9_]+\.h$" % "|".join(GAME_FOLDERS))


def game_files(src):
    files = [p for folder in GAME_FOLDERS for p in sorted((src / folder).glob("*"))
             if p.suffix in (".cpp", ".h")]
    return files + sorted(src.glob("main*.cpp"))


def _without_comments(text):
    """The source with its line splices joined and its comments blanked, line
    numbers kept (a joined or blanked line leaves its newline behind)."""
    out = []
    i, n = 0, len(text)
    pending_newlines = 0
    while i < n:
        c = text[i]
        if c == "\\" and text.startswith("\n", i + 1):
            pending_newlines += 1
            i += 2
            continue
        if c == "\n":
            out.append("\n" * (1 + pending_newlines))
            pending_newlines = 0
            i += 1
        elif text.startswith("//", i):
            while i < n and text[i] != "\n":
                if text[i] == "\\" and text.startswith("\n", i + 1):
                    pending_newlines += 1
                    i += 1
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(" ")
            pending_newlines += text.count("\n", i, end)
            i = end
        elif c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum())):  # not 1'000
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def why_refused(spelled, src):
    """None when the include (as written after the directive) is allowed,
    else why not."""
    spelled = spelled.strip()
    angled = re.fullmatch(r"<([^>]*)>", spelled)
    quoted = re.fullmatch(r'"([^"]*)"', spelled)
    if angled:
        if angled.group(1) in STANDARD_HEADERS:
            return None
        return "not a standard library header: the game sees the platform only through graphics.h"
    if quoted:
        name = quoted.group(1)
        if name == "graphics.h":
            return None
        if _GAME_HEADER.match(name):
            return None if (src / name).is_file() else "no such header of the game"
        return ('only "graphics.h" and the game\'s own headers by their folder '
                '("round/...", "screens/...", "desktop/...") may be included')
    return "not a plain include: a header named by a macro cannot be checked"


def refusals(path, src):
    text = _without_comments(path.read_text(encoding="utf-8", errors="replace"))
    found = []
    for number, line in enumerate(text.split("\n"), 1):
        directive = _DIRECTIVE.match(line)
        if directive:
            kind, spelled = directive.groups()
            why = why_refused(spelled, src) if kind == "include" else (
                f"#{kind}: the game uses #include alone")
            if why:
                found.append((number, f"#{kind} {spelled.strip()}", why))
        imported = _IMPORT.match(line)
        if imported:
            spelled = imported.group(1).strip()
            why = why_refused(spelled, src) if spelled[:1] in "<\"" else "a module: the game imports none"
            if why:
                found.append((number, f"import {spelled}", why))
        for spelled in _HAS_INCLUDE.findall(line):
            why = why_refused(spelled, src)
            if why:
                found.append((number, f"__has_include({spelled.strip()})", why))
    return found


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    src = pathlib.Path(argv[1]).resolve()
    files = game_files(src)
    if not files:
        sys.exit(f"{src}: no game files here")
    bad = 0
    for path in files:
        for number, what, why in refusals(path, src):
            print(f"{path.relative_to(src.parent)}:{number}: {what}: {why}")
            bad += 1
    if bad:
        print(f"{bad} include(s) cross the kit's boundary; see CONTRIBUTING.md, \"The kit boundary\"")
        return 1
    print(f"{len(files)} game files include only graphics.h, their own headers and the standard library")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
