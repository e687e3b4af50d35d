"""The game's cycle, read from src/round/cycle.h, where the game sets it:
every screen cycle and every frame of a round waits CYCLE_S after drawing.
Tests and benchmarks time keys and judge durations in cycles through it."""

import pathlib
import re

_HEADER = pathlib.Path(__file__).resolve().parents[2] / "src" / "round" / "cycle.h"


def _cycle_ms():
    found = re.search(r"constexpr int kCycleMs = (\d+);", _HEADER.read_text())
    if not found:
        raise RuntimeError(f"{_HEADER}: no `constexpr int kCycleMs = N;`")
    return int(found.group(1))


CYCLE_MS = _cycle_ms()
CYCLE_S = CYCLE_MS / 1000


def cycles(n):
    """Seconds that n of the game's cycles last at the least."""
    return n * CYCLE_S
