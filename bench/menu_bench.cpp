// Game-thread work of one cycle of each menu screen: from the start of the
// cycle to its wait, timed by the first delay() (the headless clock skips the
// wait itself). Enter held makes each screen leave after one cycle. The rules
// screen then runs a main menu of its own; that cycle falls after the timed
// wait and is not counted.
#include <benchmark/benchmark.h>

#include <chrono>

#include "graphics.h"
#include "headless.h"
#include "screens/difficulty_menu.h"
#include "screens/main_menu.h"
#include "screens/rules_screen.h"
#include "support/play/headless_program.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrameColor = LIGHTCYAN;
constexpr int kTextColor = YELLOW;
constexpr int kArrowColor = YELLOW;

// waits: the delay() calls one run of the screen makes with Enter held; any
// other count means the screen did not run the cycle this claims to time.
void menuCycle(benchmark::State& bench, void (*runScreen)(), int waits) {
    resetProgram();
    openGameWindow();
    kit::headless::setKeyOracle([](int key) { return key == VK_RETURN; });
    int waited = 0;
    Clock::time_point waitAt;
    kit::headless::onDelay([&](int) {
        if (waited++ == 0) waitAt = Clock::now();
    });
    for (auto _ : bench) {
        waited = 0;
        const Clock::time_point start = Clock::now();
        runScreen();
        bench.SetIterationTime(std::chrono::duration<double>(waitAt - start).count());
        if (waited != waits) {
            bench.SkipWithError("the screen did not leave after its first cycle");
            break;
        }
    }
}

// The menu's cursor stays at START GAME and the difficulty menu's at USOR.
void MainMenuCycle(benchmark::State& bench) {
    menuCycle(
        bench, [] { meniu_principal_generare(kFrameColor, kTextColor, kArrowColor); }, 1);
}
void DifficultyMenuCycle(benchmark::State& bench) {
    menuCycle(
        bench, [] { runDifficultyMenu(kFrameColor, kTextColor, kArrowColor); }, 1);
}
void RulesScreenCycle(benchmark::State& bench) {
    menuCycle(
        bench, [] { runRulesScreen(kFrameColor, kTextColor, kArrowColor); }, 2);
}

}  // namespace

BENCHMARK(MainMenuCycle)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(DifficultyMenuCycle)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(RulesScreenCycle)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
