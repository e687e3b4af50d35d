"""Every measured figure in the docs comes from a bench's last run.

docs/performance.md keeps the figures, each bench's table in a block that
the bench writes itself (bench/perf_doc.py):

    <!-- bench NAME: written by SCRIPT, from its last run -->
    ...
    <!-- end bench NAME -->

Refused, each named with its file and line: a figure (a number of
milliseconds, microseconds, per cent, megabytes, kilobytes, bytes or of
something a second) outside those blocks, there or anywhere in the README,
CONTRIBUTING.md and docs/, in prose or in a table; a block whose script is not there or does not write
it; a block left open. The game's own rules are no measurements and pass:
the cycle's 100 ms, and the desktop scales (100 %, 125 %, 150 %, 200 %,
300 %).

usage: check_figures.py [ROOT]   (the repository, by default this one's)
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
DOCS = ["README.md", "CONTRIBUTING.md", "docs/*.md"]
BEGIN = re.compile(r"<!-- bench (\S+): written by (\S+), from its last run -->")
END = re.compile(r"<!-- end bench (\S+) -->")
FIGURE = re.compile(r"(?<![\w.])(\d[\d,]*(?:\.\d+)?) ?(%|ms\b|µs|us\b|MB\b|KB\b|kB\b|bytes\b|/s\b|a second\b)")
CODE = re.compile(r"`[^`]*`")
RULES = {"100 ms", "100 %", "125 %", "150 %", "200 %", "300 %"}


def problems(root):
    found = []
    for path in sorted({path for pattern in DOCS for path in root.glob(pattern)}):
        name = path.relative_to(root).as_posix()
        inside = None
        for number, line in enumerate(path.read_text().splitlines(), 1):
            where = f"{name}:{number}"
            begin, end = BEGIN.search(line), END.search(line)
            if begin:
                bench, script = begin.groups()
                if inside:
                    found.append(f"{where}: block {bench} opens inside block {inside}")
                inside = bench
                writer = root / script
                if not writer.is_file():
                    found.append(f"{where}: block {bench} names {script}, which is not there")
                elif f"perf_doc.py {bench} {script}" not in writer.read_text():
                    found.append(f"{where}: {script} does not write block {bench}")
                continue
            if end:
                if end.group(1) != inside:
                    found.append(f"{where}: end of block {end.group(1)} where {inside or 'none'} is open")
                inside = None
                continue
            if inside:
                continue
            for figure in FIGURE.finditer(CODE.sub("", line)):
                if figure.group(0) in RULES:
                    continue
                found.append(f"{where}: {figure.group(0)!r}, a figure that no bench writes")
        if inside:
            found.append(f"{name}: block {inside} is never closed")
    return found


def main():
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT
    found = problems(root)
    for problem in found:
        print(problem)
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
