// Long rounds on both levels, steered by the autopilot, past the 100 cells
// the body store first held: the store must hold the snake, and the score,
// the clock and the frame loop must keep up. A round may instead meet food
// on a cell no head can enter; then it can grow no more, and the test says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "graphics.h"
#include "headless.h"
#include "round/round.h"
#include "support/keys.h"
#include "support/levels.h"
#include "support/play/autopilot.h"
#include "support/play/headless_program.h"

namespace {

constexpr int kGoal = 120;
constexpr int kOldStore = 100;
constexpr int kFrameLimit = 100'000;

// Food cells on which a head would end the round, from the field's layout:
// the field divider's row, the right wall's column on the easy level (the
// hard level lets the head run in it), and obstacle edges on the hard level.
bool foodCellOutOfReach(Level level, int fx, int fy) {
    if (fy == 550) return true;
    if (level == Easy) return fx == 1500;
    struct Cells {
        int left, right, top, bottom;
    };
    static constexpr Cells kHardEdges[] = {
        {1300, 1300, 50, 400}, {1150, 1290, 400, 400},  // obstacle 1
        {900, 1140, 400, 400},                          // obstacle 2
        {800, 800, 250, 540},                           // beside obstacle 3
        {300, 300, 300, 400},  {200, 290, 400, 400},    // obstacle 4
        {650, 680, 500, 500},                           // obstacle 5
    };
    for (const Cells& c : kHardEdges)
        if (fx >= c.left && fx <= c.right && fy >= c.top && fy <= c.bottom) return true;
    return false;
}

TEST(Autopilot, GrowsPastTheOldStoreOrStopsAtFoodNoHeadCanReach) {
    int longestOfAll = 0;
    for (Level level : allLevels()) {
        const char* name = levelName(level);
        SCOPED_TRACE(name);
        resetProgram();
        openGameWindow();
        RoundState state{};
        DeathCause cause = Wall;
        // Decided at the frame's first key query, Right, with the food step done.
        int move = DirNone;
        kit::headless::setKeyOracle([&](int vk) {
            if (vk == VK_RIGHT) move = autopilotMove(level, state);
            return vk == virtualKeyOf(move);
        });
        startRound(level, state);

        bool alive = true;
        bool foodOutOfReachNow = false;
        int longest = 1;
        int eaten = 0;
        while (alive && state.length <= kGoal && state.frameCount < kFrameLimit) {
            if (foodOutOfReach(level, state)) {
                foodOutOfReachNow = true;
                break;
            }
            // The head where the last move left it, on the food: this frame eats.
            if (x[0] == state.foodX && y[0] == state.foodY) ++eaten;
            alive = playFrame(level, state, cause);
            ASSERT_LE(state.length, kBodyCapacity);
            ASSERT_EQ(state.length, 1 + eaten)
                << "every food eaten adds one cell, however long the snake";
            ASSERT_EQ(state.score, 10 * eaten);
            longest = std::max(longest, state.length);
        }
        longestOfAll = std::max(longestOfAll, longest);
        kit::headless::setKeyOracle(nullptr);

        std::printf("autopilot %s: length %d, score %d after %d frames%s\n", name, state.length,
                    state.score, state.frameCount,
                    foodOutOfReachNow ? "; stopped: the food lies where no head can go" : "");
        if (foodOutOfReachNow) {
            std::printf("autopilot %s: food at (%d, %d)\n", name, state.foodX, state.foodY);
            EXPECT_TRUE(foodCellOutOfReach(level, state.foodX, state.foodY))
                << "food at (" << state.foodX << ", " << state.foodY << ") should be reachable";
            continue;
        }
        ASSERT_TRUE(alive) << "the autopilot ran into " << (cause == Wall ? "a wall" : "its body")
                           << " at length " << state.length << ", frame " << state.frameCount;
        EXPECT_GT(state.length, kGoal) << "not grown in " << kFrameLimit << " frames";
        EXPECT_EQ(longest, state.length);
    }
    // The food's places are the same in every run; on the easy level all of
    // the first 120 lie where the head can go, so a snake that can't outgrow
    // the old store shows here.
    EXPECT_GT(longestOfAll, kOldStore)
        << "no round grew past the old store's " << kOldStore << " cells";
}

}  // namespace
