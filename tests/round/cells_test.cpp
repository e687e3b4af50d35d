// Which head cells end a round and which food candidates are accepted, on
// both levels side by side: named cells at the edges of every bound and
// obstacle rule, then every pixel of the window against the rules written
// out here, and the cells where food can land.
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <sstream>
#include <string>
#include <utility>

#include "round/levels.h"
#include "support/screen_table.h"

namespace {

struct CellCase {
    int x, y;
    bool easy, hard;
};

TEST(HeadTest, FreeCellsAtEveryBoundAndObstacleEdge) {
    const CellCase cases[] = {
        {50, 50, true, true},    // top-left corner of the free area
        {40, 50, false, false},  // left wall
        {50, 40, false, false},  // top wall
        {1490, 300, true, true},
        {1500, 300, false, true},  // hard: the column inside the right wall
        {1500, 50, false, true},
        {1500, 540, false, true},
        {1510, 300, false, false},
        {300, 540, true, true},
        {300, 550, false, false},  // field divider
        {41, 100, true, false},    // off the grid the bounds differ
        {100, 41, true, false},
        {1501, 300, false, false},
        {200, 100, true, true},   // hard start
        {200, 300, true, false},  // obstacle 4
        {300, 400, true, false},
        {310, 400, true, true},
        {800, 300, true, false},  // obstacle 3's rule reaches past its bar
        {800, 540, true, false},
        {800, 240, true, true},
        {810, 300, true, true},
        {680, 100, true, false},  // obstacle 5
        {690, 100, true, true},
        {680, 500, true, false},
        {680, 510, true, true},
        {390, 200, true, false},  // obstacle 6
        {400, 200, true, true},
        {390, 290, true, false},
        {390, 300, true, true},
        {1140, 400, true, false},  // obstacle 2
        {1140, 410, true, true},
        {890, 380, true, true},
        {1300, 50, true, false},  // obstacle 1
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
        {1500, 550, true, true},  // gives food neither level can eat
        {1500, 300, true, true},
        {1501, 300, false, false},
        {1500, 551, false, false},
        {250, 550, true, true},
        {750, 550, true, false},   // obstacle 3 reaches the divider row
        {1300, 100, true, false},  // obstacle 1
        {1305, 100, true, true},   // food at (1300, 100), inside its bar
        {1150, 400, true, false},
        {1151, 401, true, true},
        {1000, 370, true, false},  // obstacle 2
        {1000, 369, true, true},
        {750, 400, true, false},  // obstacle 3
        {800, 300, true, false},
        {805, 300, true, true},   // food at (800, 300), which the head cannot enter
        {300, 400, true, false},  // obstacle 4
        {301, 400, true, true},
        {695, 100, true, false},  // obstacle 5, wider than its head rule
        {690, 100, true, false},
        {700, 100, true, true},
        {650, 501, true, true},
        {400, 200, true, false},  // obstacle 6, wider than its head rule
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

// The rules as the game states them, as inclusive ranges of pixels: a test
// accepts a point inside its bounds and outside every one of its boxes.
// Independent of field_geometry.h on purpose: the check of its rules.
constexpr int kNoLimit = 1 << 20;

struct Box {
    int left, right, top, bottom;
    bool holds(int px, int py) const {
        return px >= left && px <= right && py >= top && py <= bottom;
    }
};

struct Rules {
    Box bounds;
    std::span<const Box> rejected;
    bool accepts(int px, int py) const {
        if (!bounds.holds(px, py)) return false;
        for (const Box& b : rejected)
            if (b.holds(px, py)) return false;
        return true;
    }
};

// Head, easy: the round ends when x > 1499, x <= 40, y <= 40 or y > 549.
// Head, hard: when x <= 49, y <= 49, x > 1500 or y > 549, or inside a box.
constexpr Box kHardHeadBoxes[] = {
    {1150, 1300, -kNoLimit, 400},  // obstacle 1: no lower y bound of its own
    {900, 1150, 370, 400},         // obstacle 2
    {700, 800, 250, 550},          // obstacle 3
    {200, 300, 300, 400},          // obstacle 4
    {650, 689, 50, 500},           // obstacle 5
    {150, 390, 150, 290},          // obstacle 6
};
// Food candidates: both levels reject x <= 49, y <= 49, x > 1500 or y > 550;
// the hard level also rejects inside its boxes, wider than the head's at
// obstacles 5 and 6.
constexpr Box kHardSpawnBoxes[] = {
    {1150, 1300, -kNoLimit, 400}, {900, 1150, 370, 400}, {700, 800, 250, 550},
    {200, 300, 300, 400},         {650, 699, 50, 500},   {150, 400, 150, 300},
};

const Rules kEasyHead{{41, 1499, 41, 549}, {}};
const Rules kHardHead{{50, 1500, 50, 549}, kHardHeadBoxes};
const Rules kEasySpawn{{50, 1500, 50, 550}, {}};
const Rules kHardSpawn{{50, 1500, 50, 550}, kHardSpawnBoxes};

// Every point of the window and a margin around it where `test` and `rules`
// disagree: how many, and the first few.
template <typename Test>
std::string disagreements(Test test, const Rules& rules) {
    std::ostringstream out;
    long count = 0;
    for (int py = -20; py <= 820; ++py)
        for (int px = -20; px <= 1570; ++px) {
            const bool want = rules.accepts(px, py);
            if (test(px, py) == want) continue;
            if (count++ < 12)
                out << " (" << px << ", " << py << ")" << (want ? " rejected" : " accepted");
        }
    if (count == 0) return "";
    return std::to_string(count) + " points:" + out.str();
}

TEST(HeadTest, EveryPixelFollowsTheLevelsRules) {
    EXPECT_EQ(disagreements(levelSpec(Easy).headTest, kEasyHead), "") << "easy";
    EXPECT_EQ(disagreements(levelSpec(Hard).headTest, kHardHead), "") << "hard";
}

// Every end of every rule, from one below it to nine past it, lies in the sweep.
TEST(SpawnTest, EveryCandidateFollowsTheLevelsRules) {
    EXPECT_EQ(disagreements(levelSpec(Easy).spawnTest, kEasySpawn), "") << "easy";
    EXPECT_EQ(disagreements(levelSpec(Hard).spawnTest, kHardSpawn), "") << "hard";
}

using Cells = std::set<std::pair<int, int>>;

// Grid cells with corners in x left..right, y top..bottom.
Cells cellsIn(int left, int right, int top, int bottom) {
    Cells cells;
    for (int cy = top; cy <= bottom; cy += 10)
        for (int cx = left; cx <= right; cx += 10) cells.insert({cx, cy});
    return cells;
}

Cells operator|(Cells a, const Cells& b) {
    a.insert(b.begin(), b.end());
    return a;
}

Cells operator-(Cells a, const Cells& b) {
    for (const auto& c : b) a.erase(c);
    return a;
}

// The cells that receive food: those holding an accepted candidate, drawn
// from x 50..1549 and y 50..599 and rounded down to the grid.
Cells foodCells(Level level) {
    const SpawnTest accepts = levelSpec(level).spawnTest;
    Cells cells;
    for (int cy = 50; cy <= 599; ++cy)
        for (int cx = 50; cx <= 1549; ++cx)
            if (accepts(cx, cy)) cells.insert({cx / 10 * 10, cy / 10 * 10});
    return cells;
}

Cells headCannotEnter(Level level, const Cells& cells) {
    Cells blocked;
    for (const auto& [cx, cy] : cells)
        if (!levelSpec(level).headTest(cx, cy)) blocked.insert({cx, cy});
    return blocked;
}

// What `got` has beyond `want` and lacks of it, the first few of each; empty when equal.
std::string differences(const Cells& want, const Cells& got) {
    std::ostringstream out;
    int shown = 0;
    for (const auto& [cx, cy] : got - want)
        if (shown++ < 12) out << " extra (" << cx << ", " << cy << ")";
    for (const auto& [cx, cy] : want - got)
        if (shown++ < 24) out << " missing (" << cx << ", " << cy << ")";
    return out.str();
}

// Cells strictly inside the hard level's drawn obstacle bars, as the screens'
// table has them.
Cells insideHardBars() {
    Cells cells;
    for (const TableRect& b : screenTable().obstacles)
        cells = cells | cellsIn(b.left, b.right - 10, b.top, b.bottom - 10);
    return cells;
}

TEST(FoodCells, FoodLandsOnEveryCellButTheLevelsGapsAndSomeOfItNoHeadCanReach) {
    const Cells field = cellsIn(50, 1500, 50, 550);

    const Cells easy = foodCells(Easy);
    EXPECT_EQ(differences(field, easy), "") << "easy food cells";
    const Cells easyOutOfReach = cellsIn(1500, 1500, 50, 550) | cellsIn(50, 1500, 550, 550);
    EXPECT_EQ(differences(easyOutOfReach, headCannotEnter(Easy, easy)), "")
        << "easy food no head can reach";

    // Inside a bar food lands only on the cells at a rule's upper end; beside
    // obstacle 5 the column x = 690 gets none, though the head may pass there.
    const Cells barEdges =
        cellsIn(1300, 1300, 50, 400) | cellsIn(1150, 1290, 400, 400)  // obstacle 1
        | cellsIn(900, 1140, 400, 400)                                // obstacle 2
        | cellsIn(300, 300, 300, 400) | cellsIn(200, 290, 400, 400)   // obstacle 4
        | cellsIn(650, 680, 500, 500);                                // obstacle 5
    const Cells hardWant = field - (insideHardBars() - barEdges) - cellsIn(690, 690, 50, 490) -
                           cellsIn(700, 790, 550, 550);
    const Cells hard = foodCells(Hard);
    EXPECT_EQ(differences(hardWant, hard), "") << "hard food cells";

    const Cells hardOutOfReach = (cellsIn(50, 1500, 550, 550) - cellsIn(700, 790, 550, 550)) |
                                 barEdges | cellsIn(800, 800, 250, 540);  // beside obstacle 3
    EXPECT_EQ(differences(hardOutOfReach, headCannotEnter(Hard, hard)), "")
        << "hard food no head can reach";
}

}  // namespace
