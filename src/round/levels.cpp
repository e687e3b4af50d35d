/*
 * Keeps one constant row per level and hands it out by reference; the lambdas bring both head
 * tests to one sense, true for a free cell, which is why easyHeadTest is negated.
 */
#include "round/levels.h"

#include "round/food.h"
#include "round/playfield.h"

namespace {

// Both first foods lie 80 cells from the head start, so none is eaten before frame 81.
const LevelSpec kLevels[] = {
    {
        .headStart = {800, 400},
        .foodStart = {200, 200},
        .obstacles = nullptr,
        .headTest = [](int hx, int hy) { return !easyHeadTest(hx, hy); },
        .spawnTest = easySpawnTest,
        .reportLabel = "Dificultate jucata: USOR",
    },
    {
        .headStart = {200, 100},
        .foodStart = {900, 200},
        .obstacles = drawObstacles,
        .headTest = [](int hx, int hy) { return headStatus(hx, hy) != 0; },
        .spawnTest = [](int cx, int cy) { return conditionalSpawn(cx, cy) != 0; },
        .reportLabel = "Dificultate jucata: DIFICIL",
    },
};

}  // namespace

// Any value but Hard gets the easy row, so the index never leaves the table.
const LevelSpec& levelSpec(Level level) { return kLevels[level == Hard ? 1 : 0]; }
