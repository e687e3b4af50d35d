"""Writes a bench's table into docs/performance.md, the one place the game's
measured figures are kept: between the two markers of the bench's block,

    <!-- bench NAME: written by SCRIPT, from its last run -->
    ...
    <!-- end bench NAME -->

with the run's date and the machine's cores, processor and load above the
table. A block not yet in the file is added at its end. SNAKE_PERF_DOC names
another file to write (the bench scripts' brief runs write a copy).

usage: perf_doc.py NAME SCRIPT TABLE_FILE
       perf_doc.py --check DOC NAME SINCE   (SINCE in seconds of the epoch)
--check fails unless DOC's block NAME holds a table written since SINCE
(scripts/test-benches.sh).
"""

import datetime
import os
import re
import sys

DOC = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "docs", "performance.md")


def machine():
    with open("/proc/cpuinfo") as f:
        model = next((line.split(":", 1)[1].strip() for line in f if line.startswith("model name")), "unknown")
    with open("/proc/loadavg") as f:
        load = " ".join(f.read().split()[:3])
    return f"{os.cpu_count()} cores ({model}), load average {load}"


def block(name, script, table):
    when = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    return (f"<!-- bench {name}: written by {script}, from its last run -->\n"
            f"Last run {when}, on {machine()}.\n\n{table.strip()}\n\n"
            f"<!-- end bench {name} -->")


def write(path, name, script, table):
    with open(path) as f:
        text = f.read()
    pattern = re.compile(rf"<!-- bench {re.escape(name)}:.*?<!-- end bench {re.escape(name)} -->", re.S)
    new = block(name, script, table)
    if pattern.search(text):
        text = pattern.sub(lambda _: new, text, count=1)
    else:
        text = text.rstrip("\n") + "\n\n" + new + "\n"
    with open(path, "w") as f:
        f.write(text)


def check(path, name, since):
    with open(path) as f:
        found = re.search(rf"<!-- bench {re.escape(name)}:.*?\nLast run (.*?) UTC, .*?\n(.*?)<!-- end bench {re.escape(name)} -->",
                          f.read(), re.S)
    if not found:
        sys.exit(f"{path}: no block {name}")
    written = datetime.datetime.strptime(found.group(1), "%Y-%m-%d %H:%M").replace(tzinfo=datetime.timezone.utc)
    if written.timestamp() < since - since % 60:
        sys.exit(f"{path}: block {name} last written {found.group(1)}, before this run")
    if not re.search(r"^\|.*\|$", found.group(2), re.M):
        sys.exit(f"{path}: block {name} holds no table")


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "--check":
        check(sys.argv[2], sys.argv[3], int(sys.argv[4]))
        return
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    name, script, table_file = sys.argv[1:]
    with open(table_file) as f:
        table = f.read()
    path = os.environ.get("SNAKE_PERF_DOC") or DOC
    write(path, name, script, table)
    print(f"{script}: the table is in {path}", file=sys.stderr)


if __name__ == "__main__":
    main()
