#include "field_cells.h"

// Independent of field_geometry.h on purpose: the fuzzer's own judge of a round's end.
namespace {

struct Bar {
    int left, top, right, bottom;  // right column and bottom row outside
    bool holdsCell(int cx, int cy) const {
        return cx >= left && cx + 10 <= right && cy >= top && cy + 10 <= bottom;
    }
};

// The black free area: cells x 50..1490, y 50..540. The hard level also lets
// the head run in the right wall's first column, x = 1500.
constexpr Bar kFreeArea{50, 50, 1500, 550};
constexpr Bar kHardFreeArea{50, 50, 1510, 550};

constexpr Bar kObstacles[] = {
    {1150, 50, 1310, 410}, {900, 370, 1150, 410}, {700, 250, 800, 550},
    {200, 300, 310, 410},  {650, 50, 690, 510},   {150, 150, 400, 300},
};
// Obstacle 3's head rule takes the column just right of its bar as well.
constexpr Bar kBesideObstacle3{800, 250, 810, 550};

}  // namespace

Blocker blockerAt(Level level, int cx, int cy) {
    const Bar& field = level == Hard ? kHardFreeArea : kFreeArea;
    if (cx < field.left) return Blocker::LeftWall;
    if (cy < field.top) return Blocker::TopWall;
    if (cx + 10 > field.right) return Blocker::RightWall;
    if (cy + 10 > field.bottom) return Blocker::FieldDivider;
    if (level == Easy) return Blocker::None;
    for (int n = 0; n < 6; ++n)
        if (kObstacles[n].holdsCell(cx, cy))
            return static_cast<Blocker>(static_cast<int>(Blocker::Obstacle1) + n);
    if (kBesideObstacle3.holdsCell(cx, cy))
        return static_cast<Blocker>(static_cast<int>(Blocker::Obstacle1) + 2);
    return Blocker::None;
}
