"""The Windows build's pace and cost under Wine, beside the Linux game's from
the same run, on a private 1600 x 900 X server.

usage: windows_bench.py SNAKE SNAKE_BENCH SNAKE_EXE SNAKE_BENCH_EXE

For each platform, measures and prints:
- first picture: from starting the program to its main menu in the window
  (median of 5 starts, after one start to warm the caches);
- cycle period: the bench build idles in the main menu for 8 s, Enter takes
  it into an easy round that laps the field and runs into the wall; its kit
  records every delay(), and the period is the median time between the
  starts of successive delays, over some 300 cycles;
- CPU: the released game's user+sys time over 10 s with the main menu idle,
  then over 10 s of a round, as a share of one core; under Wine also the
  Wine server's share, which does window-system work for the game.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

# tests/ and tests/windows/ on PYTHONPATH: scripts/bench-windows.sh sets it.
from support.cycle import CYCLE_S
from support.screens import which_screen
from support.xserver import XServer, wait_until
from wine import WinePrefix, Window, windows_path
from window_bench import LAP_TO_WALL_CELLS, brief, cpu_seconds, delay_log_figures, lap_then_wall

TITLE = "Windows BGI"


class Platform:
    """How to start a program of one platform, and where its window lands."""

    def __init__(self, name, x, wine=None):
        self.name, self.x, self.wine = name, x, wine
        self.offset = (0, 0)

    def start(self, program, log=None):
        devnull = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
        if self.wine:
            env = dict(self.x.env, **self.wine.env)
            if log:
                env["SNAKE_DELAY_LOG"] = windows_path(log)
            proc = subprocess.Popen(["wine", program], env=env, **devnull)
        else:
            env = dict(self.x.env, **({"SNAKE_DELAY_LOG": log} if log else {}))
            proc = subprocess.Popen([program], env=env, **devnull)
        self.x._children.append(proc)
        return proc

    def window(self):
        if self.wine:
            return self.wine.wait_for_window(self.x, TITLE)
        return Window(self.x, self.x.wait_for_window(TITLE))

    def pixel(self, px, py):
        """A pixel of the page, read where the window shows it."""
        return self.x.pixel(self.offset[0] + px, self.offset[1] + py)

    def shows(self, screen):
        return which_screen(self.pixel) == screen

    def wait_for(self, screen, timeout=30):
        return wait_until(lambda: self.shows(screen) and time.monotonic(), timeout, f"the {screen}",
                          poll=0.002)

    def settle(self, window, timeout=30):
        """Waits for the main menu where the window has come to rest, and reads
        the page's place from there: Wine moves a window once after it opens,
        and places each program's window where it likes (the bench build's
        elsewhere than the game's)."""
        def settled():
            self.offset = window.geometry()[:2]
            return self.shows("main menu") and window.geometry()[:2] == self.offset

        wait_until(settled, timeout, f"{self.name}: the main menu where the window settled", poll=0.05)


def close(platform, proc, window):
    platform.x.close_request(window.wid)
    if proc.wait(timeout=30) != 0:
        raise RuntimeError(f"{platform.name}: status {proc.returncode} on a close request")
    wait_until(lambda: not platform.shows("main menu"), what="the window gone")


def first_picture_ms(platform, program, runs=brief(5, 1)):
    # A first start to warm the caches and learn where the program's window
    # lands; a start whose window lands elsewhere is timed again.
    proc = platform.start(program)
    window = platform.window()
    platform.settle(window)
    close(platform, proc, window)
    times = []
    for _ in range(3 * runs):
        t0 = time.monotonic()
        proc = platform.start(program)
        try:
            seen = platform.wait_for("main menu", timeout=10)
        except TimeoutError:
            seen = None
        window = platform.window()
        if seen is None:
            platform.settle(window)
        else:
            times.append(1000 * (seen - t0))
        close(platform, proc, window)
        if len(times) == runs:
            return times
    raise RuntimeError(f"{platform.name}: the window kept landing elsewhere")


def into_easy_round(platform, window):
    window.focus()
    platform.x.key_down("Return")
    started = platform.wait_for("round")
    platform.x.key_up("Return")
    return started


def period_ms(platform, bench_program, menu_seconds=brief(8.0, 1.0)):
    with tempfile.TemporaryDirectory() as tmp:
        log = os.path.join(tmp, "delays.txt")
        proc = platform.start(bench_program, log)
        window = platform.window()
        platform.settle(window)
        time.sleep(menu_seconds)
        lap_then_wall(platform.x, into_easy_round(platform, window))
        if proc.wait(timeout=LAP_TO_WALL_CELLS * CYCLE_S + 60) != 0:
            raise RuntimeError(f"{platform.name}: the bench build ended with status {proc.returncode}")
        return delay_log_figures(log)


def wine_server_pid(wine):
    """The prefix's Wine server, found by its environment."""
    wanted = f"WINEPREFIX={wine.env['WINEPREFIX']}".encode()
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/comm") as f:
                if not f.read().startswith("wineserver"):
                    continue
            with open(f"/proc/{pid}/environ", "rb") as f:
                if wanted in f.read().split(b"\0"):
                    return int(pid)
        except OSError:
            continue
    return None


def cpu_shares(platform, program, seconds=brief(10.0, 1.0)):
    """(game, Wine server) shares of one core: menu idle, then a round."""
    proc = platform.start(program)
    window = platform.window()
    platform.settle(window)
    time.sleep(1.0)  # past start-up work
    server = wine_server_pid(platform.wine) if platform.wine else None

    def shares():
        pids = [proc.pid] + ([server] if server else [])
        cpu0, t0 = [cpu_seconds(pid) for pid in pids], time.monotonic()
        time.sleep(seconds)
        took = time.monotonic() - t0
        return [(cpu_seconds(pid) - c) / took for pid, c in zip(pids, cpu0)]

    figures = {"menu": shares()}
    started = into_easy_round(platform, window)
    worker = threading.Thread(target=lambda: figures.update(round=shares()))
    worker.start()
    lap_then_wall(platform.x, started)
    worker.join()
    proc.wait(timeout=LAP_TO_WALL_CELLS * CYCLE_S + 60)
    return figures


def describe(values, unit):
    return f"{statistics.median(values):.1f} {unit} ({min(values):.1f} to {max(values):.1f})"


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    snake, snake_bench, snake_exe, snake_bench_exe = sys.argv[1:]
    rows = []
    with XServer() as x, WinePrefix(x) as wine:
        for platform, program, bench_program in ((Platform("Linux", x), snake, snake_bench),
                                                 (Platform("Windows under Wine", x, wine), snake_exe,
                                                  snake_bench_exe)):
            print(f"windows-bench: {platform.name}...", file=sys.stderr)
            first = first_picture_ms(platform, program)
            periods = period_ms(platform, bench_program)
            cpu = cpu_shares(platform, program)
            rows.append((platform.name, first, periods, cpu))

    print("| Figure | " + " | ".join(name for name, *_ in rows) + " |")
    print("|---|" + "---|" * len(rows))
    print(f"| Start to the first picture (median of {len(rows[0][1])} starts) | "
          + " | ".join(describe(first, "ms") for _, first, _, _ in rows) + " |")
    print("| Cycle period, median (p90) over the cycles of the menu and a round | "
          + " | ".join(f"{p['median_ms']:.1f} ms ({p['p90_ms']:.1f}) over {p['cycles']}" for _, _, p, _ in rows)
          + " |")
    print("| Shortest delay(100) (delays shorter than asked) | "
          + " | ".join(f"{p['shortest_delay_ms']:.3f} ms ({p['short_delays']})" for _, _, p, _ in rows) + " |")
    for phase, label in (("menu", "CPU, main menu idle"), ("round", "CPU, easy round")):
        cells = []
        for _, _, _, cpu in rows:
            game, *server = cpu[phase]
            cells.append(f"{100 * game:.1f} %" + (f" (+ {100 * server[0]:.1f} % Wine server)" if server else ""))
        print(f"| {label} (share of one core over 10 s) | " + " | ".join(cells) + " |")
    print(f"| The program's size | {os.path.getsize(snake):,} bytes | {os.path.getsize(snake_exe):,} bytes |")


if __name__ == "__main__":
    main()
