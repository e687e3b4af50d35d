// A player that chases the food: it sees the body store and picks each
// frame's move. Used by the long-round autopilot test and, through the
// picture alone, by the screenshot tool.
#pragma once

#include "round/round.h"

// The move for the frame being played, asked at its first key query (after
// the food step, before the move), for a snake of `length` cells in the body
// store and the food at (foodX, foodY): the first step of a shortest path to
// the food that leaves the snake room to live, else the move into the most
// room. DirNone when every move ends the round.
int autopilotMove(Level level, int length, int foodX, int foodY);
inline int autopilotMove(Level level, const RoundState& state) {
    return autopilotMove(level, state.length, state.foodX, state.foodY);
}

// True when no head can ever stand on the food's cell on this level.
bool foodOutOfReach(Level level, const RoundState& state);
