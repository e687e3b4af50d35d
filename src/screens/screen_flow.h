// The screens before a round: main menu, difficulty menu and rules screen,
// until EXIT or a chosen level. Called once by the program after the window
// is open.
#pragma once

#include <optional>

#include "round/round.h"

// Returns the chosen level, or no level for EXIT.
std::optional<Level> runScreenFlow(int frameColor, int textColor, int arrowColor);
