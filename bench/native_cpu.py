"""The desktop game's CPU use, for the browser bench to set its figures
beside: the released game in a real window on a private X server, a span
with the main menu idle and one of an easy round (window_bench.py's run),
written as JSON. Counted in nanoseconds, as the browser bench counts the
browser's: the time on a CPU of each of the game's threads, which the
kernel keeps exactly (/proc/PID/task/TID/schedstat), where its user and
system times are in ticks of 10 ms, several times the game's whole cost
over a span. scripts/bench-web.sh runs it.

usage: native_cpu.py SNAKE OUT.json [SECONDS]   (each span, 10 s by default)
"""

import json
import os
import sys
import time

# tests/ and bench/ on PYTHONPATH: scripts/bench-web.sh sets it.
from support.xserver import XServer
from window_bench import cpu_and_memory_run


def thread_times(pid):
    """Nanoseconds on a CPU so far, by thread id, of every thread of `pid`."""
    times = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                times[tid] = int(f.read().split()[0])
        except OSError:
            pass  # ended meanwhile
    return times


def precise_share(pid, seconds):
    """Share of one core that all of `pid`'s threads use over the next
    `seconds`; a thread that ends meanwhile counts up to its last reading,
    taken every tenth of a second."""
    total = 0
    last = thread_times(pid)
    start = time.monotonic()
    end = start + seconds
    while True:
        time.sleep(max(0.0, min(0.1, end - time.monotonic())))
        now = thread_times(pid)
        total += sum(ns - last.get(tid, 0) for tid, ns in now.items())
        last = now
        if time.monotonic() >= end:
            break
    return total / 1e9 / (time.monotonic() - start)


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    snake, out = sys.argv[1:3]
    seconds = float(sys.argv[3]) if len(sys.argv) == 4 else 10.0
    with XServer() as x:
        figures = cpu_and_memory_run(x, snake, seconds, share=precise_share)
    with open(out, "w") as f:
        json.dump({"cpu_menu": figures["cpu_menu"], "cpu_round": figures["cpu_round"]}, f)


if __name__ == "__main__":
    main()
