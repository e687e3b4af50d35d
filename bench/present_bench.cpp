// The window's work in each delay(): comparing the visual page with what the
// window shows and sending what changed, either pixel for pixel (a window of
// the page's size) or scaled into a 1280 x 661 window, the one a 1280 x 720
// screen gets. The pictures are the game's own, made on the headless
// backend; the window is SDL's dummy driver's, whose surface is plain memory,
// so what is timed is the kit's work and not the X server's.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <vector>

#include "graphics.h"
#include "headless.h"
#include "round/round.h"
#include "screens/rules_screen.h"
#include "sdl_present.h"
#include "support/play/headless_program.h"

namespace {

constexpr int kScaledWidth = 1280;
constexpr int kScaledHeight = 661;

// Every picture of a round on Easy that no key steers, from its first frame
// until the head is near the right wall.
std::vector<kit::Page> roundPictures() {
    resetProgram();
    openGameWindow();
    std::vector<kit::Page> shown;
    kit::headless::onShown([&](const kit::Page& picture, long long) { shown.push_back(picture); });
    RoundState state{};
    startRound(Easy, state);
    DeathCause cause{};
    for (int frame = 0; frame < 60 && playFrame(Easy, state, cause); ++frame) {
    }
    kit::headless::onShown(nullptr);
    return shown;
}

// The rules screen and the main menu it calls on Enter: two whole pictures.
std::vector<kit::Page> screenPictures() {
    resetProgram();
    openGameWindow();
    std::vector<kit::Page> shown;
    kit::headless::onShown([&](const kit::Page& picture, long long) { shown.push_back(picture); });
    kit::headless::setKeyOracle([](int key) { return key == VK_RETURN; });
    runRulesScreen(LIGHTCYAN, YELLOW, YELLOW);
    kit::headless::onShown(nullptr);
    kit::headless::setKeyOracle(nullptr);
    return shown;
}

// pictures are presented in turn, one per iteration, in a window of the
// given size; with one picture, the same one every time (an idle menu).
void present(benchmark::State& bench, const std::vector<kit::Page>& pictures, int width,
             int height) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || pictures.empty()) {
        bench.SkipWithError("no dummy window or no pictures");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, width, height, 0);
    kit::sdl::Presenter presenter;
    if (!window || !presenter.attach(window, pictures[0].width, pictures[0].height)) {
        bench.SkipWithError(SDL_GetError());
        SDL_Quit();
        return;
    }
    std::size_t next = 0;
    for (auto _ : bench) {
        presenter.present(pictures[next]);
        next = (next + 1) % pictures.size();
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
}

void idle(benchmark::State& bench, int width, int height) {
    const std::vector<kit::Page> menu = screenPictures();
    present(bench, {menu.back()}, width, height);
}

void roundFrames(benchmark::State& bench, int width, int height) {
    present(bench, roundPictures(), width, height);
}

void newScreens(benchmark::State& bench, int width, int height) {
    present(bench, screenPictures(), width, height);
}

void PresentIdle(benchmark::State& bench) { idle(bench, 1550, 800); }
void PresentIdleScaled(benchmark::State& bench) { idle(bench, kScaledWidth, kScaledHeight); }
void PresentRoundFrame(benchmark::State& bench) { roundFrames(bench, 1550, 800); }
void PresentRoundFrameScaled(benchmark::State& bench) {
    roundFrames(bench, kScaledWidth, kScaledHeight);
}
void PresentNewScreen(benchmark::State& bench) { newScreens(bench, 1550, 800); }
void PresentNewScreenScaled(benchmark::State& bench) {
    newScreens(bench, kScaledWidth, kScaledHeight);
}

}  // namespace

BENCHMARK(PresentIdle)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(PresentIdleScaled)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(PresentRoundFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(PresentRoundFrameScaled)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(PresentNewScreen)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(PresentNewScreenScaled)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
