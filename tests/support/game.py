"""The game as a player drives it in a real window: starting it, the keys
that take it to each screen, and closing it. Every step waits for what the
window shows, never for a time.

    with XServer() as x:
        game, wid = start_game(x, snake)
        go_to(x, "rules screen", game)
        status, took = close_and_time(x, game, wid)
"""

import os
import select
import subprocess
import time

from support.cycle import cycles
from support.screens import which_entry, which_screen
from support.xserver import WAIT

TITLE = "Windows BGI"
CLOSING_LINE = b"Pentru a repornii jocul apasati tasta ENTER apoi (F9) sau (F9 + Fn)"

# The reports of unsteered rounds, on any screen: the head runs right into
# the wall (Easy, frame 70) or into obstacle 5 (Hard, frame 45).
EASY_WALL_REPORT = (b" " * 49 + b"<Ai murit izbit de perete>\n"
                    b"Dificultate jucata: USOR\n"
                    b"Ai murit cu scorul 0 intr un timp de 0 minute, 7 secunde si 0 milisecunde\n"
                    + CLOSING_LINE)
HARD_OBSTACLE_REPORT = (b" " * 49 + b"<Ai murit izbit de perete>\n"
                        b"Dificultate jucata: DIFICIL\n"
                        b"Ai murit cu scorul 0 intr un timp de 0 minute, 4 secunde si 5 milisecunde\n"
                        + CLOSING_LINE)

# A close request ends the game at once, whatever it is doing: far sooner
# than this, counted from the request (see close_and_time).
CLOSE_LIMIT = 0.2

# The keys that take a game from its first main menu to each screen: every
# key tapped once the screen before it shows (with the entry marked), and
# what it must lead to.
ROUTES = {
    "main menu": [],
    "rules screen": [("Down", "main menu", 1), ("Return", "other", None)],
    "difficulty menu": [("Return", "difficulty menu", 1)],
    "round": [("Return", "difficulty menu", 1), ("Return", "round", None)],
}


def start_game(x, snake, *args, **kwargs):
    """Starts the game on X server `x` and waits for its window; returns the
    process and the window id, with the keyboard's focus in the window."""
    game = x.start([snake, *args], **kwargs)
    wid = x.wait_for_window(TITLE, proc=game)
    x.give_focus(wid)
    return game, wid


def wait_for(x, screen, entry=None, game=None, timeout=WAIT):
    """Waits until the window shows `screen` (and, for a menu, `entry`
    marked); fails at once if the game ends meanwhile."""
    deadline = time.monotonic() + timeout
    while True:
        shown, marked = _shown(x)
        if shown == screen and (entry is None or marked == entry):
            return
        if game is not None and game.poll() is not None:
            raise AssertionError(f"the game ended with status {game.returncode} while showing the {shown}, "
                                 f"waiting for the {screen}")
        if time.monotonic() > deadline:
            raise AssertionError(f"the window shows the {shown} (entry {marked}), not the {screen} "
                                 f"(entry {entry}), after {timeout} s")
        time.sleep(0.005)


def go_to(x, screen, game=None):
    """From a game just started: waits for its main menu, then taps the keys
    that lead to `screen`, each once the screen before it shows."""
    wait_for(x, "main menu", 0, game)
    for key, then, entry in ROUTES[screen]:
        x.tap(key)
        wait_for(x, then, entry, game)


def _shown(x):
    shown = which_screen(x.pixel)
    return shown, which_entry(x.pixel, shown) if shown in ("main menu", "difficulty menu") else None


def stays(x, screen, entry, game=None, settle=cycles(3)):
    """Fails when the window leaves `screen` with `entry` marked within
    `settle` seconds, a few cycles: for a pointer that must have stopped."""
    until = time.monotonic() + settle
    while time.monotonic() < until:
        shown, marked = _shown(x)
        if (shown, marked) != (screen, entry):
            raise AssertionError(f"the {screen} went on past entry {entry}, to the {shown} (entry {marked})")
        if game is not None and game.poll() is not None:
            return
        time.sleep(0.005)


def hold_until(x, key, screen, entry, game=None):
    """Holds `key` down across menu cycles until `screen` marks `entry`,
    and fails if the pointer then goes past it. A menu moves its pointer
    after drawing it, so a held key has moved it on by the time a picture
    shows an entry: only a menu's first or last entry, where it stops, can
    be held to. For one in between, step()."""
    start = _shown(x)
    x.key_down(key)
    try:
        deadline = time.monotonic() + WAIT
        while (shown := _shown(x)) != (screen, entry):
            # A picture of the target missed between two looks: the
            # pointer is past it already.
            if shown[0] == screen == start[0] and None not in (shown[1], start[1]) and \
                    (shown[1] - entry) * (entry - start[1]) > 0:
                raise AssertionError(f"the {screen} went on past entry {entry}, to entry {shown[1]}")
            if game is not None and game.poll() is not None:
                raise AssertionError(f"the game ended with status {game.returncode} while {key} was held "
                                     f"for entry {entry} of the {screen}")
            if time.monotonic() > deadline:
                raise AssertionError(f"the window shows the {shown[0]} (entry {shown[1]}), not the {screen} "
                                     f"(entry {entry}), after {WAIT} s of {key}")
            time.sleep(0.005)
    finally:
        x.key_up(key)
    stays(x, screen, entry, game)


# A step's press: down for half a cycle, so through at most one of the
# menu's key readings, however late the release reaches the game (up to
# half a cycle). A press that falls between two readings is used up
# by the first query of its key without moving the pointer (but Down from
# the first entry), and the step presses again.
STEP_PRESS = cycles(0.5)


def step(x, key, screen, entry, game=None, timeout=WAIT):
    """Moves the menu's pointer exactly one entry with `key`, to `entry`,
    and checks that it stops there."""
    start = _shown(x)
    deadline = time.monotonic() + timeout
    while True:
        x.key_down(key)
        time.sleep(STEP_PRESS)
        x.key_up(key)
        # The move shows within a cycle or two; none after five: press again.
        retry = time.monotonic() + cycles(5)
        while (shown := _shown(x)) != (screen, entry) and time.monotonic() < retry:
            if game is not None and game.poll() is not None:
                raise AssertionError(f"the game ended with status {game.returncode} while stepping to "
                                     f"entry {entry} of the {screen}")
            time.sleep(0.005)
        if shown == (screen, entry):
            break
        if shown != start:
            raise AssertionError(f"{key} from entry {start[1]} of the {start[0]} led to the {shown[0]} "
                                 f"(entry {shown[1]}), not to entry {entry} of the {screen}")
        if time.monotonic() > deadline:
            raise AssertionError(f"{key} never moved the {screen}'s pointer from entry {start[1]} in {timeout} s")
    stays(x, screen, entry, game)


class CloseTime(float):
    """Seconds the game took to end after a close request, its own time:
    from the moment the request went out to the end of the process, less
    what the game, the X server and the test waited for a CPU meanwhile. On
    a busy machine that wait is the machine's, not the game's."""

    def __new__(cls, total, waited):
        took = super().__new__(cls, max(0.0, total - waited))
        took.total, took.waited = total, waited
        return took

    def __repr__(self):
        return f"{float(self):.3f} s ({self.total:.3f} s, {self.waited:.3f} s of it waiting for a CPU)"


def close_and_time(x, game, wid):
    """Sends a close request; returns the game's exit status and a CloseTime."""
    pidfd = os.pidfd_open(game.pid)
    waiters = (game.pid, x.server_pid, "thread-self")
    try:
        waited = sum(_cpu_wait(pid) for pid in waiters)
        sent = x.close_request(wid)
        if not select.select([pidfd], [], [], WAIT)[0]:
            raise subprocess.TimeoutExpired(game.args, WAIT)
        ended = time.monotonic()
        # Read before the process is reaped: its count stays until then.
        waited = sum(_cpu_wait(pid) for pid in waiters) - waited
    finally:
        os.close(pidfd)
    return game.wait(), CloseTime(ended - sent, waited)


def _cpu_wait(pid):
    """Seconds the process's main thread has spent ready to run but waiting
    for a CPU (the kernel's run delay); 0 where the kernel keeps no count."""
    try:
        with open(f"/proc/{pid}/schedstat") as f:
            return int(f.read().split()[1]) / 1e9
    except (OSError, IndexError, ValueError):
        return 0.0
