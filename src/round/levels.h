// What sets the two levels apart: one constant row each. The frame loop reads
// the row of the level being played; tests read it to judge cells the same way.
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
    CellCorner headStart;
    CellCorner foodStart;
    void (*obstacles)();  // drawn after the playfield; null when the field is open
    HeadTest headTest;
    SpawnTest spawnTest;
    const char* reportLabel;  // line 2 of the report
};

const LevelSpec& levelSpec(Level level);
