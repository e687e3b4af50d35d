"""The desktop game's CPU use, for the browser bench to set its figures
beside: the released game in a real window on a private X server, 10 s with
the main menu idle and 10 s of an easy round (window_bench.py's run),
written as JSON. scripts/bench-web.sh runs it.

usage: native_cpu.py SNAKE OUT.json [SECONDS]   (each span, 10 s by default)
"""

import json
import sys

# tests/ and bench/ on PYTHONPATH: scripts/bench-web.sh sets them.
from support.xserver import XServer
from window_bench import cpu_and_memory_run


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    snake, out = sys.argv[1:3]
    seconds = float(sys.argv[3]) if len(sys.argv) == 4 else 10.0
    with XServer() as x:
        figures = cpu_and_memory_run(x, snake, seconds)
    with open(out, "w") as f:
        json.dump({"cpu_menu": figures["cpu_menu"], "cpu_round": figures["cpu_round"]}, f)


if __name__ == "__main__":
    main()
