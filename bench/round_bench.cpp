// Game-thread work of one round frame: everything but the delay, which the
// headless clock skips. The snake laps a rectangle that misses every wall and
// obstacle, so the round never ends and every frame is a typical one.
#include <benchmark/benchmark.h>

#include "graphics.h"
#include "headless.h"
#include "round/round.h"
#include "support/play/headless_program.h"

namespace {

struct Lap {
    int left, top, right, bottom;
};

// Steers clockwise around the lap; the head starts on its top edge.
bool lapKey(const Lap& lap, int key) {
    int want = 0;
    if (y[0] == lap.top && x[0] < lap.right) want = VK_RIGHT;
    else if (x[0] == lap.right && y[0] < lap.bottom) want = VK_DOWN;
    else if (y[0] == lap.bottom && x[0] > lap.left) want = VK_LEFT;
    else if (x[0] == lap.left && y[0] > lap.top) want = VK_UP;
    return key == want;
}

void roundFrame(benchmark::State& bench, Level level, Lap lap) {
    resetProgram();
    openGameWindow();
    kit::headless::setKeyOracle([&](int key) { return lapKey(lap, key); });
    RoundState state{};
    startRound(level, state);
    DeathCause cause{};
    for (auto _ : bench) {
        if (!playFrame(level, state, cause)) {
            bench.SkipWithError("the lap hit something");
            break;
        }
    }
}

// Easy starts at (800, 400), Hard at (200, 100); both laps start through the head.
void EasyFrame(benchmark::State& bench) { roundFrame(bench, Easy, {750, 400, 1400, 500}); }
void HardFrame(benchmark::State& bench) { roundFrame(bench, Hard, {100, 100, 600, 500}); }

}  // namespace

BENCHMARK(EasyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(HardFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
