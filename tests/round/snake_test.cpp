// Steering, the trail, growth and the head meeting its own body.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "round_driver.h"

namespace {

TEST(Steering, ArrowKeysAreAskedRightLeftUpDownAndTheFirstPressedWins) {
    struct Case {
        const char* name;
        std::initializer_list<int> held;
        std::vector<int> queries;
        int dx, dy;
        int pressedKey, direction;
    };
    const Case cases[] = {
        {"no key", {}, {VK_RIGHT, VK_LEFT, VK_UP, VK_DOWN}, 10, 0, DirNone, DirRight},
        {"current direction", {DirRight}, {VK_RIGHT}, 10, 0, DirRight, DirRight},
        {"right and up", {DirRight, DirUp}, {VK_RIGHT}, 10, 0, DirRight, DirRight},
        {"left and down: straight back",
         {DirLeft, DirDown},
         {VK_RIGHT, VK_LEFT},
         -10,
         0,
         DirLeft,
         DirLeft},
        {"up and down", {DirUp, DirDown}, {VK_RIGHT, VK_LEFT, VK_UP}, 0, -10, DirUp, DirUp},
        {"down", {DirDown}, {VK_RIGHT, VK_LEFT, VK_UP, VK_DOWN}, 0, 10, DirDown, DirDown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoundDriver round(Easy);
        ASSERT_TRUE(round.frame(c.held));
        EXPECT_EQ(round.queries, c.queries);
        EXPECT_EQ(x[0], 800 + c.dx);
        EXPECT_EQ(y[0], 400 + c.dy);
        EXPECT_EQ(round.state.pressedKey, c.pressedKey);
        EXPECT_EQ(round.state.direction, c.direction);

        // With no key the head goes on the way it last went.
        ASSERT_TRUE(round.frame());
        EXPECT_EQ(x[0], 800 + 2 * c.dx);
        EXPECT_EQ(y[0], 400 + 2 * c.dy);
        EXPECT_EQ(round.state.pressedKey, DirNone);
    }
}

// After ten moves right the test sets the length (the trail holds every
// cell passed), then steers.
struct Straight : RoundDriver {
    explicit Straight(int length) : RoundDriver(Easy) {
        frames(10);
        state.length = length;
    }
};

TEST(SelfHit, TurningBackEndsTheRoundFromLengthFour) {
    for (int length : {1, 2, 3, 4}) {
        SCOPED_TRACE(testing::Message() << "length " << length);
        Straight round(length);
        const bool goesOn = round.frame({DirLeft});
        if (length < 4) {
            ASSERT_TRUE(goesOn);
            EXPECT_EQ(x[0], 890);  // back on the cell of two frames ago
            EXPECT_EQ(round.frames(20), 20);
            EXPECT_FALSE(round.ended);
            EXPECT_EQ(x[0], 690);
        } else {
            ASSERT_FALSE(goesOn);
            EXPECT_EQ(round.cause, Body);
            EXPECT_EQ(round.state.hitIndex, 3);  // drawn cell 2 of that frame
        }
    }
}

TEST(SelfHit, TwoByTwoLoopRunsForEverAtLengthFiveAndEndsAtSix) {
    const int loop[] = {DirDown, DirLeft, DirUp, DirRight};
    for (int length : {5, 6}) {
        SCOPED_TRACE(testing::Message() << "length " << length);
        Straight round(length);
        int moves = 0;
        while (moves < 400 && round.frame({loop[moves % 4]})) ++moves;
        if (length == 5) {
            EXPECT_EQ(moves, 400);
            EXPECT_EQ(round.state.hitIndex, -1);
        } else {
            // Down, left, up: the third turn already closes the square onto
            // the straight trail, on the cell of four frames before.
            EXPECT_EQ(moves, 2);
            EXPECT_EQ(round.cause, Body);
            EXPECT_EQ(round.state.hitIndex, 5);
        }
    }
}

// A head that meets a wall and a body cell in the same move ends on the wall.
TEST(SelfHit, WallIsTestedBeforeTheBody) {
    RoundDriver round(Easy);
    round.frames(69);  // head at (1490, 400)
    ASSERT_FALSE(round.ended);
    round.state.length = 4;
    x[1] = 1500;  // shifted to cell 2, then compared
    y[1] = 400;
    ASSERT_FALSE(round.frame());
    EXPECT_EQ(round.cause, Wall);
    EXPECT_EQ(round.state.hitIndex, -1);
}

using Cells = std::set<std::pair<int, int>>;

// Red cells on the row the snake runs along, x 700 to 1090.
Cells redCellsOnRow(int row) {
    const kit::Page& page = kit::headless::page(kit::headless::activePage());
    Cells red;
    for (int cx = 700; cx < 1100; cx += 10)
        if (page.at(cx + 5, row + 5) == RED) red.insert({cx, row});
    return red;
}

TEST(Growth, TailEndStaysOnItsCellInTheFrameTheSnakeGrows) {
    Straight round(3);  // head at (900, 400)
    round.state.foodX = 910;
    round.state.foodY = 400;

    ASSERT_TRUE(round.frame());  // frame 11: the move onto the food
    EXPECT_EQ(round.state.length, 3);
    const Cells before = redCellsOnRow(400);
    EXPECT_EQ(before, (Cells{{890, 400}, {900, 400}, {910, 400}}));

    ASSERT_TRUE(round.frame());  // frame 12: eaten before the move
    EXPECT_EQ(round.state.length, 4);
    EXPECT_EQ(round.state.score, 30);
    ASSERT_NE(round.state.foodY, 400) << "new food landed on the row under test";
    EXPECT_EQ(redCellsOnRow(400), (Cells{{890, 400}, {900, 400}, {910, 400}, {920, 400}}));

    ASSERT_TRUE(round.frame());  // frame 13: the tail follows again
    EXPECT_EQ(redCellsOnRow(400), (Cells{{900, 400}, {910, 400}, {920, 400}, {930, 400}}));
}

}  // namespace
