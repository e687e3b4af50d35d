#include "field_cells.h"

#include <iterator>
#include <span>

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

constexpr Bar kHardObstacles[] = {
    {1150, 50, 1310, 410}, {900, 370, 1150, 410}, {700, 250, 800, 550},
    {200, 300, 310, 410},  {650, 50, 690, 510},   {150, 150, 400, 300},
};
static_assert(std::size(kHardObstacles) <= kMostObstacles);
// Obstacle 3's head rule takes the column just right of its bar as well.
constexpr Bar kBesideObstacle3{800, 250, 810, 550};

// Each level's field: its free area, its obstacles in the game's order, and
// the extra cells some obstacle's head rule takes, with that obstacle's number.
struct LevelField {
    Bar freeArea;
    std::span<const Bar> obstacles;
    std::span<const Bar> besides;
    int besidesObstacle;
};

const LevelField kFields[] = {
    {kFreeArea, {}, {}, 0},                                      // Easy
    {kHardFreeArea, kHardObstacles, {&kBesideObstacle3, 1}, 3},  // Hard
};
static_assert(std::size(kFields) == kLevelCount, "a field for each Level");

}  // namespace

Blocker blockerAt(Level level, int cx, int cy) {
    const LevelField& rows = kFields[level];
    const Bar& field = rows.freeArea;
    if (cx < field.left) return Blocker::LeftWall;
    if (cy < field.top) return Blocker::TopWall;
    if (cx + 10 > field.right) return Blocker::RightWall;
    if (cy + 10 > field.bottom) return Blocker::FieldDivider;
    const auto obstacle = [](std::size_t number) {
        return static_cast<Blocker>(static_cast<int>(Blocker::Obstacle1) +
                                    static_cast<int>(number) - 1);
    };
    for (std::size_t n = 0; n < rows.obstacles.size(); ++n)
        if (rows.obstacles[n].holdsCell(cx, cy)) return obstacle(n + 1);
    for (const Bar& beside : rows.besides)
        if (beside.holdsCell(cx, cy))
            return obstacle(static_cast<std::size_t>(rows.besidesObstacle));
    return Blocker::None;
}
