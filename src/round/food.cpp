#include "round/food.h"

#include <cstdio>
#include <cstdlib>

#include "graphics.h"

void eatAndRespawn(RoundState& state, SpawnTest spawnTest) {
    if (x[0] != state.foodX || y[0] != state.foodY) return;

    // A snake as long as the store is more than the field can hold; growth
    // stops there rather than run past it.
    if (state.length < kBodyCapacity) state.length += 1;
    state.score = (state.length - 1) * 10;

    char text[16];
    std::snprintf(text, sizeof text, "%d", state.score);
    outtextxy(400, 650, text);

    // The candidate is judged before it is rounded to the grid, so a cell
    // at a rule's upper end can still receive food from just beyond it.
    int cx = 0;
    int cy = 0;
    do {
        cx = std::rand() % 1500 + 50;
        cy = std::rand() % 550 + 50;
    } while (!spawnTest(cx, cy));
    state.foodX = cx / 10 * 10;
    state.foodY = cy / 10 * 10;
}

void drawFood(const RoundState& state) {
    setfillstyle(SOLID_FILL, RED);
    bar(state.foodX, state.foodY, state.foodX + 10, state.foodY + 10);
}

bool easySpawnTest(int x, int y) { return !(x <= 49 || y <= 49 || x > 1500 || y > 550); }

// Wider than headStatus in places: y up to 550, obstacle 5 to x 699 and
// obstacle 6 to (400, 300).
int conditionalSpawn(int x, int y) {
    if (x <= 49 || y <= 49 || x > 1500 || y > 550) return 0;
    if (x <= 1300 && x > 1149 && y <= 400) return 0;
    if (x > 899 && x <= 1150 && y > 369 && y <= 400) return 0;
    if (x > 699 && x <= 800 && y > 249 && y <= 550) return 0;
    if (x > 199 && x <= 300 && y > 299 && y <= 400) return 0;
    if (x > 649 && x <= 699 && y > 49 && y <= 500) return 0;
    if (x > 149 && x <= 400 && y > 149 && y <= 300) return 0;
    return 1;
}
