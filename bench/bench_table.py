"""Prints the one table of scripts/bench.sh: each figure, what was measured,
its target and whether it was met.

usage: bench_table.py FRAME_BENCH.json WINDOW_BENCH.json
(the outputs of frame_bench --benchmark_format=json and window_bench.py)
"""

import json
import statistics
import sys

# tests/ on PYTHONPATH: scripts/bench.sh sets it.
from support.cycle import CYCLE_MS


def frame_medians(path):
    """Median real time in ms of each benchmark, by its name (the median of
    its repetitions)."""
    with open(path) as f:
        report = json.load(f)
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    medians = {}
    for run in report["benchmarks"]:
        if run.get("aggregate_name") == "median":
            if run.get("error_occurred"):
                raise SystemExit(f"{run['name']}: {run.get('error_message')}")
            medians[run["run_name"].split("/")[0]] = run["real_time"] * scale[run["time_unit"]]
    return medians


def rows(frames, window):
    """(figure, measured text, target text, met) for every figure."""
    out = []
    for name, figure in [("EasyFrame", "Round frame work, Easy"),
                         ("HardFrame", "Round frame work, Hard"),
                         ("MainMenuCycle", "Main menu cycle work"),
                         ("DifficultyMenuCycle", "Difficulty menu cycle work"),
                         ("RulesScreenCycle", "Rules screen cycle work")]:
        ms = frames[name]
        out.append((figure + " (median)", f"{ms:.3f} ms", "<= 0.5 ms", ms <= 0.5))

    out += window_rows(window, "")
    if "close_by_screen_ms" in window:
        screen, close = max(window["close_by_screen_ms"].items(), key=lambda item: item[1])
        out.append((f"Close request to exit in any screen (slowest: {screen}, its own time)",
                    f"{close:.0f} ms", "<= 50 ms", close <= 50))
    # The same on a screen smaller than the window: the picture scaled.
    if "scaled" in window:
        out += window_rows(window["scaled"], ", 1280 x 720 screen, scaled")
    # A native Wayland window under a headless sway, beside the X figures above.
    if "wayland" in window:
        wayland = window["wayland"]
        out += wakeup_rows(wayland, ", Wayland")
        first = wayland["first_picture_ms"]
        out.append((f"Start to first picture (median of {len(first)}, Wayland, read by grim)",
                    f"{statistics.median(first):.0f} ms", "<= 250 ms", statistics.median(first) <= 250))
        mb = wayland["peak_rss_kib"] * 1024 / 1e6
        out.append(("Peak resident memory (an idle main menu, Wayland)", f"{mb:.1f} MB", "(beside X's)", True))
    return out


def window_rows(window, where):
    """The real-window figures of one screen; `where` names it after each figure."""
    out = []
    period = window["period"]
    out.append((f"Real-window cycle period (median of {period['cycles']} cycles{where})",
                f"{period['median_ms']:.2f} ms (p90 {period['p90_ms']:.1f}, max {period['max_ms']:.0f})",
                f"<= {CYCLE_MS + 0.5:g} ms", period["median_ms"] <= CYCLE_MS + 0.5))
    out.append((f"Shortest delay({CYCLE_MS:g}){where}", f"{period['shortest_delay_ms']:.3f} ms "
                f"({period['short_delays']} short)", f">= {CYCLE_MS:g} ms", period["short_delays"] == 0))

    cpu = window["cpu_memory"]
    out.append((f"CPU, main menu idle (10 s{where})", f"{100 * cpu['cpu_menu']:.2f} % of a core", "<= 1.5 %",
                cpu["cpu_menu"] <= 0.015))
    out.append((f"CPU, round playing (10 s{where})", f"{100 * cpu['cpu_round']:.2f} % of a core", "<= 2 %",
                cpu["cpu_round"] <= 0.02))
    mb = cpu["peak_rss_kib"] * 1024 / 1e6
    out.append((f"Peak resident memory (menus and a round{where})", f"{mb:.1f} MB", "<= 25 MB", mb <= 25))

    if "wakeups" in window:
        out += wakeup_rows(window["wakeups"], where)
    if "wakeups_held" in window:
        out += held_rows(window["wakeups_held"], where)

    runs = window["start_close"]
    first = statistics.median(runs["first_picture_ms"])
    close = statistics.median(runs["close_ms"])
    n = len(runs["first_picture_ms"])
    out.append((f"Start to first picture (median of {n}{where})", f"{first:.0f} ms", "<= 250 ms", first <= 250))
    out.append((f"Close request to exit (median of {n}{where})", f"{close:.0f} ms", "<= 50 ms", close <= 50))
    return out


def wakeup_rows(wakeups, where):
    """Wakeups and system calls per second: a menu idle should wake once per
    100 ms cycle and make few calls; a round's figures have no target of
    their own (key presses add wakeups), they are shown beside the menu's."""
    def calls(figures):
        top = ", ".join(f"{name} {n:.0f}" for name, n in figures["top"])
        return f"{figures['per_second']:.1f} /s ({top})"

    menu_wakeups, menu_calls = wakeups["menu_wakeups"], wakeups["menu_syscalls"]
    menu = [
        (f"Wakeups, main menu idle (5 s{where})", f"{menu_wakeups:.1f} /s", "<= 11 /s", menu_wakeups <= 11),
        (f"System calls, main menu idle (5 s, strace{where})", calls(menu_calls), "<= 30 /s",
         menu_calls["per_second"] <= 30),
    ]
    if "round_wakeups" not in wakeups:
        return menu
    return menu + [
        (f"Wakeups, round playing (5 s{where})", f"{wakeups['round_wakeups']:.1f} /s", "(beside the menu's)", True),
        (f"System calls, round playing (5 s, strace{where})", calls(wakeups["round_syscalls"]),
         "(beside the menu's)", True),
    ]


def held_rows(wakeups, where):
    """The round again, steered with each arrow held from its turn to the
    next: a held key's auto-repeats must cost about what taps cost."""
    calls = wakeups["round_syscalls"]
    top = ", ".join(f"{name} {n:.0f}" for name, n in calls["top"])
    return [
        (f"Wakeups, round with arrows held (5 s{where})", f"{wakeups['round_wakeups']:.1f} /s", "<= 25 /s",
         wakeups["round_wakeups"] <= 25),
        (f"System calls, round with arrows held (5 s, strace{where})", f"{calls['per_second']:.1f} /s ({top})",
         "<= 200 /s", calls["per_second"] <= 200),
    ]


def present_table(frames):
    """The window's own work per delay() (present_bench.cpp), pixel for
    pixel and scaled: no target of its own, it is part of each cycle."""
    cases = [("PresentIdle", "A menu idle (nothing changed)"), ("PresentRoundFrame", "A round frame"),
             ("PresentNewScreen", "A new screen (every tile changed)")]
    if not all(name in frames for name, _ in cases):
        return
    print("\nThe window's presenting, per delay() (median):\n")
    print("| Picture | 1550 x 800, pixel for pixel | 1280 x 661, scaled |")
    print("|---|---|---|")
    for name, what in cases:
        print(f"| {what} | {frames[name]:.3f} ms | {frames[name + 'Scaled']:.3f} ms |")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[2]) as f:
        window = json.load(f)
    table = [("Figure", "Measured", "Target", "Result")]
    table += [(f, m, t, "pass" if ok else "MISS") for f, m, t, ok in rows(frame_medians(sys.argv[1]), window)]
    widths = [max(len(r[i]) for r in table) for i in range(4)]
    for i, r in enumerate(table):
        print("| " + " | ".join(c.ljust(w) for c, w in zip(r, widths)) + " |")
        if i == 0:
            print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    present_table(frame_medians(sys.argv[1]))
    floor = window["sleep_floor"]
    print(f"\nFor comparison, a bare 100 ms sleep in a loop on this machine: period median "
          f"{floor['median_ms']:.2f} ms, max {floor['max_ms']:.1f} ms.")


if __name__ == "__main__":
    main()
