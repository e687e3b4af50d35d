#include "graphics.h"
#include "round/cycle.h"
#include "round/food.h"
#include "round/levels.h"
#include "round/playfield.h"
#include "round/report.h"
#include "round/round.h"
#include "round/snake.h"
#include "round/status_line.h"

void startRound(Level level, RoundState& state) {
    const LevelSpec& rules = levelSpec(level);
    state.direction = DirRight;
    state.length = 1;
    state.hitIndex = -1;
    // Only the head is set; the rest of the store keeps its zeros, which are
    // never drawn or compared because length never outruns the frames played.
    x[0] = rules.headStart.x;
    y[0] = rules.headStart.y;
    state.score = 0;
    state.foodX = rules.foodStart.x;
    state.foodY = rules.foodStart.y;
    state.activePage = 1;
    state.frameCount = 0;
    state.pressedKey = DirNone;
}

// Each frame draws on the hidden page while the window shows the previous
// frame, so the player steers by the picture one move behind. The frame in
// which the round ends is drawn but never shown.
bool playFrame(Level level, RoundState& state, DeathCause& cause) {
    const LevelSpec& rules = levelSpec(level);

    setactivepage(state.activePage);
    setvisualpage(1 - state.activePage);
    cleardevice();
    drawPlayfield();
    if (rules.obstacles != nullptr) rules.obstacles();
    drawStatusLine(state);
    eatAndRespawn(state, rules.spawnTest);
    drawFood(state);
    steerAndMove(state);
    drawAndShiftBody(state);
    delay(kCycleMs);

    // Walls and obstacles first, then the body.
    if (!rules.headTest(x[0], y[0])) {
        cause = Wall;
        return false;
    }
    if (findSelfHit(state)) {
        cause = Body;
        return false;
    }
    state.activePage = 1 - state.activePage;
    return true;
}

void playRound(Level level) {
    RoundState state{};
    DeathCause cause = Wall;
    startRound(level, state);
    while (playFrame(level, state, cause)) {
    }
    printEndReport(cause, level, state);
}
