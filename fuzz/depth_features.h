// Extra coverage for libFuzzer: states of a round that no new line of code
// marks, so that inputs reaching them count as new and are kept in the
// corpus (and merged back by scripts/fuzz.sh): each length a snake reaches,
// how long a round lasts, and where it ends: which wall or obstacle, from
// which side. Called by the fuzzer as it plays a round.
#pragma once

#include "round/round.h"

// After every frame that the round survives.
void noteFrame(Level level, const RoundState& state);
// Once, when the round ends; direction is the last move's.
void noteEnd(Level level, DeathCause cause, int headX, int headY, int direction);
