/*
 * Keeps each level's start cells and rules in one table row, the lambdas bringing unlike test
 * results to one sense: true means free or accepted.
 */
#include "round/levels.h"

#include <iterator>

#include "round/food.h"
#include "round/playfield.h"

namespace {

// Both first foods lie 80 cells from the head start, so none is eaten before frame 81.
constexpr LevelSpec kLevels[] = {
    {
        .name = "USOR",
        .headStart = {800, 400},
        .foodStart = {200, 200},
        .obstacles = nullptr,
        .headTest = [](int hx, int hy) { return !easyHeadTest(hx, hy); },
        .spawnTest = easySpawnTest,
    },
    {
        .name = "DIFICIL",
        .headStart = {200, 100},
        .foodStart = {900, 200},
        .obstacles = drawObstacles,
        .headTest = [](int hx, int hy) { return headStatus(hx, hy) != 0; },
        .spawnTest = [](int cx, int cy) { return conditionalSpawn(cx, cy) != 0; },
    },
};

// Checks only the count: swapped rows would still compile, and levelSpec, which indexes by Level's
// value (Easy 0, Hard 1), would return the other level's rules.
static_assert(std::size(kLevels) == kLevelCount, "one row for each Level");

}  // namespace

const LevelSpec& levelSpec(Level level) { return kLevels[level]; }
