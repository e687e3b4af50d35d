// A player for long rounds: it sees the whole round (the body store and the
// RoundState) and picks each frame's move. Used by the autopilot test.
#pragma once

#include "round/round.h"

// The move for the frame being played, asked at its first key query (after
// the food step, before the move): the first step of a shortest path to the
// food that leaves the snake room to live, else the move into the most room.
// DirNone when every move ends the round.
int autopilotMove(Level level, const RoundState& state);

// True when no head can ever stand on the food's cell on this level.
bool foodOutOfReach(Level level, const RoundState& state);
