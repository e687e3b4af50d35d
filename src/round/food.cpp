#include "round/food.h"

#include <cstdio>
#include <cstdlib>

#include "graphics.h"
#include "round/field_geometry.h"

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

bool easySpawnTest(int x, int y) { return kFoodArea.holds(x, y); }

int conditionalSpawn(int x, int y) {
    return clearOfObstacles(kFoodArea, &Obstacle::food, x, y) ? 1 : 0;
}
