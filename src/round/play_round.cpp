// Placeholder until the round lands.
#include "round/round.h"

int x[kBodyCapacity];
int y[kBodyCapacity];

void playRound(Level) {}
void startRound(Level, RoundState& state) { state = RoundState{}; }
bool playFrame(Level, RoundState&, DeathCause& cause) { cause = Wall; return false; }
