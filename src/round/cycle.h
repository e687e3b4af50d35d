// The game's one pace. Every screen cycle and every frame of a round draws,
// then waits kCycleMs; nothing makes up for the drawing time. The round clock
// and the report count frames, not time: these say how many frames make a
// tenth, a second and a minute of the clock. Tests, the fuzzer and the
// benchmarks read kCycleMs from here too.
#pragma once

constexpr int kCycleMs = 100;

static_assert(100 % kCycleMs == 0, "a tenth of the clock is a whole number of frames");

constexpr int kFramesPerTenth = 100 / kCycleMs;
constexpr int kFramesPerSecond = 10 * kFramesPerTenth;
constexpr int kFramesPerMinute = 60 * kFramesPerSecond;
