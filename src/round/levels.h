// What sets the levels apart: one constant row each, in Level's order. The
// frame loop reads the row of the level being played, the report its name;
// tests read it to judge cells the same way.
#pragma once

#include "round/round.h"

struct CellCorner {
    int x;
    int y;
};

// True when the head's cell (x, y) is free.
using HeadTest = bool (*)(int x, int y);
// True when a food candidate (x, y), not yet rounded to the grid, is accepted.
using SpawnTest = bool (*)(int x, int y);

struct LevelSpec {
    const char* name;  // as the difficulty menu and the report show it
    CellCorner headStart;
    CellCorner foodStart;
    void (*obstacles)();  // drawn after the playfield; null when the field is open
    HeadTest headTest;
    SpawnTest spawnTest;
};

const LevelSpec& levelSpec(Level level);
