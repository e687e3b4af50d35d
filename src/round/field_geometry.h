// The field's geometry in one place: the bars the playfield draws, and the
// ranges by which the head tests (playfield.cpp) and the spawn tests
// (food.cpp) judge a cell. Each obstacle is one row: the bar as drawn, the
// head rule and the food rule that stand for it.
#pragma once

#include <limits>

// Covers the pixels left <= x < right, top <= y < bottom.
struct Bar {
    int left, top, right, bottom;
};

// The corners (x, y) with xAbove < x <= xUpTo and yAbove < y <= yUpTo: the
// form every bound and obstacle rule of the game is written in.
struct Reach {
    int xAbove, xUpTo, yAbove, yUpTo;

    constexpr bool holds(int x, int y) const {
        return x > xAbove && x <= xUpTo && y > yAbove && y <= yUpTo;
    }
};

// For a rule with no bound of its own on that side.
constexpr int kNoBound = std::numeric_limits<int>::min();

// The black field, painted first; it reaches under the right wall.
constexpr Bar kFieldBar = {50, 50, 1550, 750};

// Painted in cyan over the field, in this order.
constexpr Bar kWallsAndDividers[] = {
    {0, 0, 50, 800},        // left wall
    {50, 0, 1550, 50},      // top wall
    {1500, 50, 1550, 800},  // right wall, over the field bar's right end
    {50, 750, 1550, 800},   // bottom wall
    {50, 550, 1500, 575},   // field divider
    {725, 575, 750, 750},   // status divider: score left, clock right
};

// Where a head may stand before the obstacles are asked. The hard level's
// right bound is one pixel wider, so its head may run along x = 1500, inside
// the right wall's first ten pixels; off the grid the left and top bounds
// differ too.
constexpr Reach kEasyHeadArea = {40, 1499, 40, 549};
constexpr Reach kHardHeadArea = {49, 1500, 49, 549};
// Where a food candidate may lie, on both levels. It is judged before it is
// rounded down to the grid, so x = 1500 and y = 550 still give food.
constexpr Reach kFoodArea = {49, 1500, 49, 550};

struct Obstacle {
    Bar drawn;
    Reach head;  // head cells that end a hard round
    Reach food;  // food candidates the hard level turns down
};

// The hard level's obstacles, in drawing order. The rules are not the bars'
// edges: obstacle 2's head rule reaches x = 1150 (inside obstacle 1) and
// obstacle 3's reaches the column x = 800 beside its bar; the food rules of
// obstacles 5 and 6 are wider than their head rules. Obstacle 1 leaves its
// top to the area's bound.
constexpr Obstacle kObstacles[] = {
    // drawn                 head rule                     food rule
    {{1150, 50, 1310, 410}, {1149, 1300, kNoBound, 400}, {1149, 1300, kNoBound, 400}},
    {{900, 370, 1150, 410}, {899, 1150, 369, 400}, {899, 1150, 369, 400}},
    {{700, 250, 800, 550}, {699, 800, 249, 550}, {699, 800, 249, 550}},
    {{200, 300, 310, 410}, {199, 300, 299, 400}, {199, 300, 299, 400}},
    {{650, 50, 690, 510}, {649, 689, 49, 500}, {649, 699, 49, 500}},
    {{150, 150, 400, 300}, {149, 390, 149, 290}, {149, 400, 149, 300}},
};

// True when (x, y) lies in the area and in none of the obstacles' rules
// picked by `rule` (&Obstacle::head or &Obstacle::food).
constexpr bool clearOfObstacles(Reach area, Reach Obstacle::*rule, int x, int y) {
    if (!area.holds(x, y)) return false;
    for (const Obstacle& o : kObstacles)
        if ((o.*rule).holds(x, y)) return false;
    return true;
}
