// The end-of-round report on stdout: cause, level, score and time, and the
// closing line. Called once, by the round, when an end test fires.
#pragma once

#include "round/round.h"

// Writes nothing else and checks no write: on a closed or broken stdout the
// report is lost and the program still ends normally.
void printEndReport(DeathCause cause, Level level, const RoundState& state);
