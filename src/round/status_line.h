// The status line under the field: score on the left, the round clock on
// the right. The clock is the frame counter, one frame to a tenth of a second.
#pragma once

#include "round/round.h"

struct RoundTime {
    int minutes;
    int seconds;
    int tenths;
};

// The clock's and the report's reading of a frame count.
RoundTime roundTime(int frameCount);

// Every frame, after the playfield: counts the frame, then draws "SCORE: ",
// the score, "TIME " and, during the first five minutes, the clock. Leaves
// cyan and the size-4 text style current for eatAndRespawn's new score.
void drawStatusLine(RoundState& state);
