// Plays the whole game headless on keys made from the fuzzer's bytes: the
// screens until EXIT or a level, then the round frame by frame, checking the
// round's rules after every frame and its report at the end.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "depth_features.h"
#include "graphics.h"
#include "headless.h"
#include "key_input.h"
#include "round/cycle.h"
#include "round/levels.h"
#include "round/report.h"
#include "round/round.h"
#include "round_checks.h"
#include "screens/screen_flow.h"
#include "stdout_capture.h"
#include "support/play/headless_program.h"

namespace {

// Past the bytes, Enter ends the menus within a few cycles and a round with
// no key meets a wall within 146 frames.
constexpr long long kCyclesAfterInput = 300;

struct Totals {
    long long runs = 0;
    long long rounds = 0;
    long long frames = 0;
    long long cycles = 0;  // every cycle's wait, menus and rounds
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
} totals;

long long runCycles = 0;  // waits in the current run

void printTotals() {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - totals.start).count();
    std::fprintf(stderr,
                 "key_fuzzer: %lld runs, %lld rounds, %lld round frames, %lld cycles in %.1f s: "
                 "%.0f runs/s, %.0f frames/s, %.0f cycles/s\n",
                 totals.runs, totals.rounds, totals.frames, totals.cycles, seconds,
                 totals.runs / seconds, totals.frames / seconds, totals.cycles / seconds);
}

// SNAKE_FUZZ_TRACE=1 tells how each run's round went, to see what an input
// does: key_fuzzer INPUT... runs the inputs once each.
const bool kTrace = [] {
    const char* v = std::getenv("SNAKE_FUZZ_TRACE");
    return v != nullptr && *v != '\0' && *v != '0';
}();

void playRoundChecked(Level level) {
    RoundState state{};
    DeathCause cause = Wall;
    startRound(level, state);
    checkRoundStart(level, state);
    int frames = 0;
    bool alive = true;
    while (alive) {
        const FrameBefore before = snapshot(state);
        alive = playFrame(level, state, cause);
        ++frames;
        checkFrame(level, before, state, alive, cause, frames);
        if (alive) noteFrame(level, state);
    }
    noteEnd(level, cause, x[0], y[0], state.direction);
    totals.frames += frames;
    ++totals.rounds;
    if (kTrace)
        std::fprintf(
            stderr,
            "key_fuzzer: %s round, %d frames, length %d, ended by %s at (%d, %d) moving %d\n",
            levelSpec(level).name, frames, state.length, cause == Wall ? "a wall" : "the body",
            x[0], y[0], state.direction);

    StdoutCapture out;
    printEndReport(cause, level, state);
    checkReport(out.text(), cause, level, state);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::atexit(printTotals);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    resetProgram();
    const long long inputCycles = scheduleKeys(data, size);
    runCycles = 0;
    kit::headless::onDelay([limit = inputCycles + kCyclesAfterInput](int ms) {
        if (ms != kCycleMs) {
            std::fprintf(stderr, "a wait of %d ms; the game waits %d ms at a time\n", ms, kCycleMs);
            std::abort();
        }
        if (++runCycles > limit) {
            std::fprintf(stderr, "still running %lld cycles after the keys ran out\n",
                         runCycles - limit);
            std::abort();
        }
    });

    openGameWindow();
    const std::optional<Level> level = runScreenFlow(LIGHTCYAN, YELLOW, YELLOW);
    if (level) playRoundChecked(*level);
    else if (kTrace) std::fprintf(stderr, "key_fuzzer: EXIT, no round\n");

    totals.cycles += runCycles;
    ++totals.runs;
    return 0;
}
