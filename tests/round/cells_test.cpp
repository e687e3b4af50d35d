// Which head cells end a round and which food candidates are accepted, on
// both levels side by side, at the edges of every bound and obstacle rule.
#include <gtest/gtest.h>

#include "round/levels.h"

namespace {

struct CellCase {
    int x, y;
    bool easy, hard;
};

TEST(HeadTest, FreeCellsAtEveryBoundAndObstacleEdge) {
    const CellCase cases[] = {
        {50, 50, true, true},       // top-left corner of the free area
        {40, 50, false, false},     // left wall
        {50, 40, false, false},     // top wall
        {1490, 300, true, true},
        {1500, 300, false, true},   // hard: the column inside the right wall
        {1500, 50, false, true},
        {1500, 540, false, true},
        {1510, 300, false, false},
        {300, 540, true, true},
        {300, 550, false, false},   // field divider
        {41, 100, true, false},     // off the grid the bounds differ
        {100, 41, true, false},
        {1501, 300, false, false},
        {200, 100, true, true},     // hard start
        {200, 300, true, false},    // obstacle 4
        {300, 400, true, false},
        {310, 400, true, true},
        {800, 300, true, false},    // obstacle 3's rule reaches past its bar
        {800, 540, true, false},
        {800, 240, true, true},
        {810, 300, true, true},
        {680, 100, true, false},    // obstacle 5
        {690, 100, true, true},
        {680, 500, true, false},
        {680, 510, true, true},
        {390, 200, true, false},    // obstacle 6
        {400, 200, true, true},
        {390, 290, true, false},
        {390, 300, true, true},
        {1140, 400, true, false},   // obstacle 2
        {1140, 410, true, true},
        {890, 380, true, true},
        {1300, 50, true, false},    // obstacle 1
        {1310, 50, true, true},
        {1300, 410, true, true},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "head at (" << c.x << ", " << c.y << ")");
        EXPECT_EQ(levelSpec(Easy).headTest(c.x, c.y), c.easy);
        EXPECT_EQ(levelSpec(Hard).headTest(c.x, c.y), c.hard);
    }
}

// Candidates are judged before they are rounded down to the grid, so the
// bounds and obstacle rules reject exact values only.
TEST(SpawnTest, CandidatesAtEveryBoundAndObstacleEdge) {
    const CellCase cases[] = {
        {50, 50, true, true},
        {49, 100, false, false},
        {100, 49, false, false},
        {1500, 550, true, true},    // gives food neither level can eat
        {1500, 300, true, true},
        {1501, 300, false, false},
        {1500, 551, false, false},
        {250, 550, true, true},
        {750, 550, true, false},    // obstacle 3 reaches the divider row
        {1300, 100, true, false},   // obstacle 1
        {1305, 100, true, true},    // food at (1300, 100), inside its bar
        {1150, 400, true, false},
        {1151, 401, true, true},
        {1000, 370, true, false},   // obstacle 2
        {1000, 369, true, true},
        {750, 400, true, false},    // obstacle 3
        {800, 300, true, false},
        {805, 300, true, true},     // food at (800, 300), which the head cannot enter
        {300, 400, true, false},    // obstacle 4
        {301, 400, true, true},
        {695, 100, true, false},    // obstacle 5, wider than its head rule
        {690, 100, true, false},
        {700, 100, true, true},
        {650, 501, true, true},
        {400, 200, true, false},    // obstacle 6, wider than its head rule
        {405, 200, true, true},
        {395, 300, true, false},
        {395, 301, true, true},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "candidate (" << c.x << ", " << c.y << ")");
        EXPECT_EQ(levelSpec(Easy).spawnTest(c.x, c.y), c.easy);
        EXPECT_EQ(levelSpec(Hard).spawnTest(c.x, c.y), c.hard);
    }
}

}  // namespace
