// The snake: steering, drawing and the trail, and the head meeting its body.
// Called by the frame loop: steering and the body after the food, the
// self-hit test after the wall test.
#pragma once

#include "round/round.h"

// Reads Right, Left, Up, Down in that order (the first pressed one wins and
// the rest are not asked) and moves the head one cell. No key is refused, not
// even the one that turns the head straight back.
void steerAndMove(RoundState& state);

// Draws length cells in the current fill (the food's red, left by drawFood),
// then shifts the whole store one place so that cell 1 equals the head.
void drawAndShiftBody(const RoundState& state);

// After the shift: true when the head lies on body cell 2 .. length - 1.
// The tail end the frame drew (index length after the shift) is not compared,
// so the head may step onto it.
bool findSelfHit(RoundState& state);
