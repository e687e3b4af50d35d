// Which head cells end a round, told from the field's layout alone: the free
// area, the right wall's first column on the hard level, and the six
// obstacle bars as they are drawn. The fuzzer judges every frame's end by
// this, never by the game's own head tests.
#pragma once

#include "round/round.h"

// Where a head cell lies that ends the round: past a bound of the field, or
// on an obstacle (obstacle 3 reaches the column just right of its bar).
enum class Blocker { None, LeftWall, TopWall, RightWall, FieldDivider, Obstacle1 };
// Obstacle n is Blocker(int(Blocker::Obstacle1) + n - 1), up to the most
// obstacles a level has.
constexpr int kMostObstacles = 6;
constexpr int kBlockerCount = static_cast<int>(Blocker::Obstacle1) + kMostObstacles;

// The head cell with top-left corner (cx, cy), on the 10-pixel grid.
Blocker blockerAt(Level level, int cx, int cy);
inline bool headCellFree(Level level, int cx, int cy) {
    return blockerAt(level, cx, cy) == Blocker::None;
}
