// The food cell: eating it, placing the next one, and drawing it.
// Called by the frame loop after the status line, before the snake moves.
#pragma once

#include "round/levels.h"
#include "round/round.h"

// When the head, as the previous frame's move left it, lies on the food: the
// snake grows by one, the new score is drawn over the old one in the colour
// and text style drawStatusLine left, and new food is drawn from rand() until
// spawnTest accepts it.
void eatAndRespawn(RoundState& state, SpawnTest spawnTest);

// Every frame, before the body. Leaves solid red fill current for the body.
void drawFood(const RoundState& state);

// Easy level: true when the candidate (x, y) is accepted.
bool easySpawnTest(int x, int y);
// Hard level: 1 when the candidate (x, y) is accepted, 0 when rejected.
int conditionalSpawn(int x, int y);
