#include "round/snake.h"

#include <algorithm>

#include "graphics.h"

int x[kBodyCapacity];
int y[kBodyCapacity];

namespace {

// Asked in this order; the first key down wins.
constexpr struct {
    int virtualKey;
    Direction direction;
} kArrowKeys[] = {
    {VK_RIGHT, DirRight},
    {VK_LEFT, DirLeft},
    {VK_UP, DirUp},
    {VK_DOWN, DirDown},
};

// Lengths past the store cannot happen in play (see kBodyCapacity); the
// clamp keeps drawing and comparing inside it whatever a caller sets.
int cellsInStore(int length) { return std::clamp(length, 0, kBodyCapacity); }

}  // namespace

void steerAndMove(RoundState& state) {
    state.pressedKey = DirNone;
    for (const auto& key : kArrowKeys) {
        if (GetAsyncKeyState(key.virtualKey) != 0) {
            state.pressedKey = key.direction;
            break;
        }
    }
    if (state.pressedKey != DirNone) state.direction = state.pressedKey;

    switch (state.direction) {
        case DirRight: x[0] += 10; break;
        case DirLeft: x[0] -= 10; break;
        case DirUp: y[0] -= 10; break;
        case DirDown: y[0] += 10; break;
        default: break;
    }
}

void drawAndShiftBody(const RoundState& state) {
    const int cells = cellsInStore(state.length);
    for (int k = 0; k < cells; ++k) bar(x[k], y[k], x[k] + 10, y[k] + 10);

    // The whole store moves every frame, whatever the length, so a snake that
    // grows finds its tail end where the head passed.
    std::copy_backward(x, x + kBodyCapacity - 1, x + kBodyCapacity);
    std::copy_backward(y, y + kBodyCapacity - 1, y + kBodyCapacity);
}

bool findSelfHit(RoundState& state) {
    const int cells = cellsInStore(state.length);
    for (int k = 2; k < cells; ++k)
        if (x[k] == x[0] && y[k] == y[0]) state.hitIndex = k;
    const int hit = state.hitIndex;
    return hit >= 0 && hit < kBodyCapacity && x[hit] == x[0] && y[hit] == y[0];
}
