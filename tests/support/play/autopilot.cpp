#include "autopilot.h"

#include <algorithm>
#include <array>
#include <deque>
#include <tuple>

#include "round/levels.h"

namespace {

// Every cell a head can stand on lies in x 50..1500, y 50..540.
constexpr int kColumns = 146;
constexpr int kRows = 50;
constexpr int kCells = kColumns * kRows;

constexpr int kStepX[] = {0, 10, -10, 0, 0};
constexpr int kStepY[] = {0, 0, 0, -10, 10};

int cellOf(int cx, int cy) {
    if (cx < 50 || cx > 1500 || cy < 50 || cy > 540 || cx % 10 != 0 || cy % 10 != 0) return -1;
    return (cx - 50) / 10 + kColumns * ((cy - 50) / 10);
}

// What the snake's next moves may step on. The head is compared with the
// cells it left in the last length - 2 frames, so the cell that store index
// k holds (k >= 1) opens to the t-th move from now when t >= length - k.
struct Field {
    std::array<bool, kCells> wall{};
    std::array<int, kCells> opensAt{};

    Field(Level level, int snakeLength) {
        const HeadTest free = levelSpec(level).headTest;
        for (int c = 0; c < kCells; ++c)
            wall[c] = !free(50 + 10 * (c % kColumns), 50 + 10 * (c / kColumns));
        const int length = std::min(snakeLength, kBodyCapacity);
        for (int k = length - 1; k >= 1; --k) {
            const int c = cellOf(x[k], y[k]);
            if (c >= 0) opensAt[c] = std::max(opensAt[c], length - k);
        }
    }
    bool enterable(int c, int move) const { return c >= 0 && !wall[c] && move >= opensAt[c]; }
};

// Moves from `from` (the head after `move0` moves) to every cell, -1 where
// none reaches; also counts the cells reached.
struct Reach {
    std::array<int, kCells> moves;
    int cells = 0;
};

void explore(const Field& field, int fromX, int fromY, int move0, Reach& reach) {
    reach.moves.fill(-1);
    reach.cells = 0;
    std::deque<int> queue;
    const int start = cellOf(fromX, fromY);
    reach.moves[start] = move0;
    queue.push_back(start);
    while (!queue.empty()) {
        const int c = queue.front();
        queue.pop_front();
        ++reach.cells;
        const int cx = 50 + 10 * (c % kColumns), cy = 50 + 10 * (c / kColumns);
        for (int d = DirRight; d <= DirDown; ++d) {
            const int n = cellOf(cx + kStepX[d], cy + kStepY[d]);
            if (n < 0 || reach.moves[n] != -1 || !field.enterable(n, reach.moves[c] + 1)) continue;
            reach.moves[n] = reach.moves[c] + 1;
            queue.push_back(n);
        }
    }
}

}  // namespace

int autopilotMove(Level level, int length, int foodX, int foodY) {
    const Field field(level, length);
    const int food = cellOf(foodX, foodY);
    static Reach reach;  // large; one at a time

    int best = DirNone;
    std::tuple<bool, int, int> bestRank{false, -kCells - 1, 0};
    for (int d = DirRight; d <= DirDown; ++d) {
        const int nx = x[0] + kStepX[d], ny = y[0] + kStepY[d];
        if (!field.enterable(cellOf(nx, ny), 1)) continue;
        explore(field, nx, ny, 1, reach);
        // Room for the whole body first, then the nearest food, then room.
        const bool roomy = reach.cells > std::min(length, kBodyCapacity) + 4;
        const int toFood = food >= 0 && reach.moves[food] >= 0 ? reach.moves[food] : kCells;
        const std::tuple<bool, int, int> rank{roomy, -toFood, reach.cells};
        if (best == DirNone || rank > bestRank) {
            best = d;
            bestRank = rank;
        }
    }
    return best;
}

bool foodOutOfReach(Level level, const RoundState& state) {
    return !levelSpec(level).headTest(state.foodX, state.foodY);
}
