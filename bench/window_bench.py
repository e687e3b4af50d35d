"""The game's cost in a real window, on a private X server of its own.

usage: window_bench.py SNAKE SNAKE_BENCH OUT.json

Measures, and writes as JSON:
- period: snake-bench idles in the main menu, Enter takes it through the
  menus into an easy round, which laps the field once and then runs into the
  right wall. Its kit records every delay(); the period is the median time
  between the starts of successive delays.
- cpu_menu, cpu_round: the released game's user+sys time over 10 s with the
  main menu idle, then over 10 s of a round, as a share of one core.
- peak_rss: the released game's peak resident memory over that whole run.
- first_picture, close: from starting the released game to its main menu in
  the window, and from a close request to the process's end (medians of
  several starts).
- wakeups: the released game's wakeups (voluntary context switches of all
  its threads, from /proc/PID/task/*/status) and system calls (strace -c -f)
  per second, with the main menu idle and in a round, each over its own
  5 s: strace stops the game at every call, so it counts apart.
- close_by_screen: a close request in each screen (the menus, the rules
  screen, a round), the game's own time to its end (less what it, the X
  server and the bench waited for a CPU), the slowest of several starts.
- sleep_floor: for comparison, the period of a bare 100 ms sleep in a loop
  on this machine right now: no cycle can beat it.
- scaled: period, CPU, memory, start and close again on a 1280 x 720 screen,
  where the window opens smaller than the page and shows it scaled.
- wayland: where sway and grim are installed (scripts/install-deps.sh
  wayland-test), the game as a native Wayland window under a headless sway:
  start to the main menu's first picture (read with grim, a few ms a look),
  wakeups and system calls with the main menu idle, as above, and the peak
  resident memory by then.
"""

import json
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

# tests/ on PYTHONPATH: scripts/bench.sh sets it.
from support.cycle import CYCLE_S
from support.game import close_and_time, go_to, start_game
from support.screens import wait_for_screen, which_screen
from support.wayland import Sway, missing_tools
from support.xserver import XServer, wait_until

TITLE = "Windows BGI"
CLK_TCK = os.sysconf("SC_CLK_TCK")

# SNAKE_BENCH_BRIEF=1 (the bench scripts' --brief): every span and count cut
# to the least that still fills the table, to see that the bench runs; the
# figures are then worth nothing.
BRIEF = os.environ.get("SNAKE_BENCH_BRIEF") == "1"


def brief(full, short):
    return short if BRIEF else full


# An easy round's head starts at (800, 400) heading right, one cell (10 px)
# per cycle. The lap, in cells: right to x 1000, up to y 150, left to x 400,
# down to y 400, then right into the wall at x 1500. Each turn is at least ten
# cells from any wall, far more than the drift of keys sent on a timer; and a
# late key delays a turn and its opposite turn alike, so drifts cancel.
# Briefly, no lap: Right (the way the snake heads) from its fifth cell, and
# the wall 70 cells from the start.
LAP = brief([(20, "Up"), (25, "Left"), (60, "Down"), (25, "Right")], [(5, "Right")])
LAP_TO_WALL_CELLS = 110


def cpu_seconds(pid):
    """User + system time the process has used so far."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLK_TCK


def cpu_share(pid, seconds):
    """Share of one core the process uses over the next `seconds`."""
    cpu0, t0 = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return (cpu_seconds(pid) - cpu0) / (time.monotonic() - t0)


def child_pid(pid, timeout=5.0):
    """The one child of `pid` (the game under /usr/bin/time)."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        with open(f"/proc/{pid}/task/{pid}/children") as f:
            children = f.read().split()
        if children:
            return int(children[0])
        time.sleep(0.01)
    raise TimeoutError("the game did not start")


def into_easy_round(x, wid):
    """From the idle main menu: Enter held takes START GAME and then USOR
    (the difficulty menu opens at it). Returns when the round shows."""
    x.give_focus(wid)
    x.key_down("Return")
    started = wait_for_screen(x, "round")
    x.key_up("Return")
    return started


def lap_then_wall(x, started, held=False):
    """Steers the lap on a timer from the round's first picture; returns when
    the turns are done and the snake heads for the wall. Each turn is a tap,
    or with `held` the turn's arrow is held until the next turn (and the
    last one to the wall), as a player holds it."""
    # The first picture shows the round's first frame one cycle after it was drawn.
    at = started - CYCLE_S
    holding = None
    for cells, key in LAP:
        at += cells * CYCLE_S
        time.sleep(max(0.0, at - time.monotonic()))
        if not held:
            x.tap(key)
            continue
        if holding:
            x.key_up(holding)
        x.key_down(key)
        holding = key
    return holding


def wait_for_wall(proc, name):
    """Waits for the steered round to end at the wall, the program with it."""
    status = proc.wait(timeout=LAP_TO_WALL_CELLS * CYCLE_S + 30)
    if status != 0:
        raise RuntimeError(f"{name} ended with status {status}")


def period_run(x, snake_bench, menu_seconds=brief(8.0, 1.0)):
    """Delay-to-delay intervals of snake-bench through menus and a round."""
    with tempfile.TemporaryDirectory() as tmp:
        log_path = os.path.join(tmp, "delays.txt")
        proc = x.start(["env", f"SNAKE_DELAY_LOG={log_path}", snake_bench],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wid = x.wait_for_window(TITLE)
        wait_for_screen(x, "main menu")
        time.sleep(menu_seconds)
        lap_then_wall(x, into_easy_round(x, wid))
        wait_for_wall(proc, "snake-bench")
        figures = delay_log_figures(log_path)
    if figures["cycles"] < brief(200, 40):
        raise RuntimeError(f"only {figures['cycles']} cycles recorded: the round ended early")
    return figures


def delay_log_figures(path):
    """The period (between the starts of successive delays) and the shortest
    delay and how many ended before their milliseconds had passed, from the
    delay log snake-bench writes ("<began> <returned> <ms>",
    in microseconds)."""
    with open(path) as f:
        calls = [[int(field) for field in line.split()] for line in f]
    began = [call[0] for call in calls]
    intervals_ms = [(b - a) / 1000 for a, b in zip(began, began[1:])]
    return {
        "cycles": len(intervals_ms),
        "median_ms": statistics.median(intervals_ms),
        "p90_ms": statistics.quantiles(intervals_ms, n=10)[-1],
        "max_ms": max(intervals_ms),
        "shortest_delay_ms": min((returned - start) / 1000 for start, returned, _ in calls),
        "short_delays": sum(returned - start < 1000 * ms for start, returned, ms in calls),
    }


def cpu_and_memory_run(x, snake, seconds=brief(10.0, 1.0), share=cpu_share):
    """The released game under /usr/bin/time -v: CPU with the menu idle and in
    a round, each as `share(pid, seconds)` measures it, and the whole run's
    peak resident memory."""
    with tempfile.TemporaryDirectory() as tmp:
        report = os.path.join(tmp, "time.txt")
        proc = x.start(["/usr/bin/time", "-v", "-o", report, snake],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        figures = {}
        game = child_pid(proc.pid)
        wid = x.wait_for_window(TITLE)
        wait_for_screen(x, "main menu")
        time.sleep(1.0)  # past start-up work
        figures["cpu_menu"] = share(game, seconds)
        started = into_easy_round(x, wid)
        # The lap's turns are sent meanwhile: measure on a thread.
        worker = threading.Thread(
            target=lambda: figures.update(cpu_round=share(game, seconds)))
        worker.start()
        lap_then_wall(x, started)
        worker.join()
        wait_for_wall(proc, "snake")
        with open(report) as f:
            for line in f:
                if "Maximum resident set size" in line:
                    figures["peak_rss_kib"] = int(line.split(":")[1])
    return figures


def context_switches(pid):
    """(voluntary, involuntary) context switches of all the process's threads
    so far."""
    voluntary = involuntary = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        voluntary += int(line.split()[1])
                    elif line.startswith("nonvoluntary_ctxt_switches:"):
                        involuntary += int(line.split()[1])
        except FileNotFoundError:  # a thread that ended meanwhile
            pass
    return voluntary, involuntary


def wakeups_per_second(pid, seconds):
    """Voluntary context switches per second over the next `seconds`: each is
    the game going to sleep, so each is followed by a wakeup."""
    v0, _ = context_switches(pid)
    t0 = time.monotonic()
    time.sleep(seconds)
    v1, _ = context_switches(pid)
    return (v1 - v0) / (time.monotonic() - t0)


def syscalls_per_second(pid, seconds):
    """System calls per second of all the process's threads over the next
    `seconds`, counted by strace -c -f; also the three most frequent."""
    with tempfile.TemporaryDirectory() as tmp:
        summary = os.path.join(tmp, "strace.txt")
        tracer = subprocess.Popen(["strace", "-c", "-f", "-p", str(pid), "-o", summary],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(seconds)
        tracer.send_signal(signal.SIGINT)
        tracer.wait(timeout=30)
        calls = {}
        with open(summary) as f:
            for line in f:
                fields = line.split()
                # % time, seconds, usecs/call, calls, [errors,] name
                if len(fields) >= 5 and fields[3].isdigit() and fields[-1] != "total":
                    calls[fields[-1]] = int(fields[3])
    total = sum(calls.values())
    top = sorted(calls.items(), key=lambda item: -item[1])[:3]
    return {"per_second": total / seconds, "top": [[name, n / seconds] for name, n in top]}


def wakeup_run(x, snake, seconds=brief(5.0, 1.0), held=False):
    """Wakeups and system calls per second of the released game, with the
    main menu idle and then in a round steered by taps, or with `held` by
    arrows held (from the first turn, past the auto-repeat delay)."""
    proc = x.start([snake], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    figures = {}
    wid = x.wait_for_window(TITLE)
    wait_for_screen(x, "main menu")
    time.sleep(1.0)  # past start-up work
    figures["menu_wakeups"] = wakeups_per_second(proc.pid, seconds)
    figures["menu_syscalls"] = syscalls_per_second(proc.pid, seconds)
    started = into_easy_round(x, wid)
    # The spans begin once the first turn's arrow is held.
    first_turn = started + LAP[0][0] * CYCLE_S + 0.5

    def measure():
        time.sleep(max(0.0, first_turn - time.monotonic()))
        figures["round_wakeups"] = wakeups_per_second(proc.pid, seconds)
        figures["round_syscalls"] = syscalls_per_second(proc.pid, seconds)

    worker = threading.Thread(target=measure)
    worker.start()
    holding = lap_then_wall(x, started, held)
    worker.join()
    wait_for_wall(proc, "snake")
    if holding:
        x.key_up(holding)
    return figures


def start_and_close_runs(x, snake, runs=brief(5, 1)):
    """Start to the main menu's first picture, and close request to exit."""
    first, close = [], []
    for _ in range(runs):
        # The screen must not still show the previous run's menu.
        wait_until(lambda: which_screen(x.pixel) != "main menu", what="the previous run's window gone")
        t0 = time.monotonic()
        proc = x.start([snake], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        first.append(wait_for_screen(x, "main menu", timeout=10) - t0)
        wid = x.wait_for_window(TITLE)
        time.sleep(0.5)
        sent = x.close_request(wid)
        proc.wait(timeout=5)
        close.append(time.monotonic() - sent)
        if proc.returncode != 0:
            raise RuntimeError(f"snake ended with status {proc.returncode} on a close request")
    return {"first_picture_ms": [1000 * t for t in first], "close_ms": [1000 * t for t in close]}


def close_by_screen_runs(x, snake, runs=brief(3, 1)):
    """Close request to exit in each screen, at a different moment of its
    cycle each run."""
    slowest = {}
    for run in range(runs):
        for screen in ("main menu", "difficulty menu", "rules screen", "round"):
            game, wid = start_game(x, snake, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                go_to(x, screen, game)
                time.sleep(0.3 + 0.033 * run)
                status, took = close_and_time(x, game, wid)
            finally:
                if game.poll() is None:
                    game.kill()
                    game.wait()
            if status != 0:
                raise RuntimeError(f"snake ended with status {status} on a close request in the {screen}")
            slowest[screen] = max(slowest.get(screen, 0.0), 1000 * took)
    return slowest


class ScaledScreen:
    """An X server whose screen is smaller than the page: the window fills
    its width and shows the page scaled, and pixel() reads it by the page's
    pixels, so the runs above work on it unchanged."""

    def __init__(self, x):
        self._x = x
        self._scale = x.width / 1550

    def __getattr__(self, name):
        return getattr(self._x, name)

    def pixel(self, px, py):
        return self._x.pixel(int((px + 0.5) * self._scale), int((py + 0.5) * self._scale))


def wayland_run(snake, runs=brief(5, 2), seconds=brief(5.0, 2.0)):
    """Start to the first picture, and an idle main menu's wakeups and
    system calls, of the game as a Wayland window; None where sway cannot
    run here."""
    if missing_tools():
        return None
    try:
        with Sway(None) as sway:
            first = []
            for run in range(runs):
                t0 = time.monotonic()
                proc = sway.start([snake], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

                def menu_shown():
                    shot = sway.screenshot(0, 0, 1550, 800)
                    return which_screen(shot.pixel) == "main menu"

                wait_until(menu_shown, what="the main menu on Wayland", poll=0)
                first.append(1000 * (time.monotonic() - t0))
                if run < runs - 1:
                    proc.kill()
                    proc.wait()
                    wait_until(lambda: not sway.windows(), what="the window gone")
            time.sleep(1.0)  # past start-up work
            figures = {"first_picture_ms": first,
                       "menu_wakeups": wakeups_per_second(proc.pid, seconds),
                       "menu_syscalls": syscalls_per_second(proc.pid, seconds)}
            with open(f"/proc/{proc.pid}/status") as f:
                figures["peak_rss_kib"] = next(int(line.split()[1]) for line in f if line.startswith("VmHWM:"))
            proc.kill()
            proc.wait()
            return figures
    except Exception as error:  # unittest.SkipTest included: no user to run sway as
        print(f"window_bench: no Wayland figures: {error}", file=sys.stderr)
        return None


def sleep_floor(cycles=brief(50, 10)):
    """Median period of a loop doing nothing but sleep 100 ms."""
    periods = []
    for _ in range(cycles):
        t0 = time.monotonic()
        time.sleep(CYCLE_S)
        periods.append(1000 * (time.monotonic() - t0))
    return {"median_ms": statistics.median(periods), "max_ms": max(periods)}


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    snake, snake_bench, out = sys.argv[1:]
    results = {}
    with XServer() as x:
        results["start_close"] = start_and_close_runs(x, snake)
        results["close_by_screen_ms"] = close_by_screen_runs(x, snake)
        results["period"] = period_run(x, snake_bench)
        results["cpu_memory"] = cpu_and_memory_run(x, snake)
        results["wakeups"] = wakeup_run(x, snake)
        results["wakeups_held"] = wakeup_run(x, snake, held=True)
    with XServer(1280, 720) as x:
        small = ScaledScreen(x)
        results["scaled"] = {"start_close": start_and_close_runs(small, snake),
                             "period": period_run(small, snake_bench),
                             "cpu_memory": cpu_and_memory_run(small, snake)}
    wayland = wayland_run(snake)
    if wayland:
        results["wayland"] = wayland
    results["sleep_floor"] = sleep_floor()
    with open(out, "w") as f:
        json.dump(results, f, indent=2)


if __name__ == "__main__":
    main()
