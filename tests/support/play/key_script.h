// Keys as timed holds on the virtual clock: what a player presses, when, and
// for how long. The headless backend feeds them to the kit's key latch, so a
// hold shorter than a cycle is seen exactly as a real tap would be.
//
// Times are counted in the game's cycles from the start of the run: cycle n
// begins at n * kCycleMs, where it queries its keys (drawing takes no time on
// the virtual clock), and a fraction is a moment in a cycle's wait: 1.5 is
// halfway through the second cycle's wait.
#pragma once

#include <climits>
#include <cmath>
#include <vector>

#include "round/cycle.h"

struct KeyHold {
    int key;
    long long fromMs;  // down at
    long long toMs;    // up at
};
using KeyScript = std::vector<KeyHold>;

// The moment, on the virtual clock, `cycles` cycles into the run.
inline long long cycleMs(double cycles) { return std::llround(cycles * kCycleMs); }

// A hold that is never let go.
constexpr double kForever = INFINITY;

// Down from fromCycle on, up at toCycle (never, by default).
inline KeyHold held(int key, double fromCycle, double toCycle = kForever) {
    return {key, cycleMs(fromCycle), std::isinf(toCycle) ? LLONG_MAX : cycleMs(toCycle)};
}
// A press released before it is read (down and up at the same moment):
// reported once, by the first query of the key at or after atCycle.
inline KeyHold tap(int key, double atCycle) {
    const long long at = cycleMs(atCycle);
    return {key, at, at};
}
// One step of a menu's pointer: the arrow down for the one cycle that
// begins at `cycle`, so that cycle's navigation alone reads it (a tap would
// be used up by the first query of its key, and moves the pointer only as
// Down from the first entry).
inline KeyHold step(int key, double cycle) { return held(key, cycle, cycle + 1); }
// Hands the holds to the headless backend; call after resetProgram(), before the run.
void schedule(const KeyScript& script);
