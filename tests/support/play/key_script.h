// Keys as timed holds on the virtual clock: what a player presses, when, and
// for how long. The headless backend feeds them to the kit's key latch, so a
// hold shorter than a cycle is seen exactly as a real tap would be.
#pragma once

#include <climits>
#include <vector>

struct KeyHold {
    int key;
    long long fromMs;  // down at
    long long toMs;    // up at
};
using KeyScript = std::vector<KeyHold>;

// Down from fromMs on, up at toMs (never, by default).
inline KeyHold held(int key, long long fromMs, long long toMs = LLONG_MAX) {
    return {key, fromMs, toMs};
}
// A press released before it is read (down and up at the same moment):
// reported once, by the first query of the key at or after atMs.
inline KeyHold tap(int key, long long atMs) { return {key, atMs, atMs}; }
// Hands the holds to the headless backend; call after resetProgram(), before the run.
void schedule(const KeyScript& script);
