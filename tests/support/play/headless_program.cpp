#include "headless_program.h"

#include <algorithm>
#include <cstdlib>

#include "graphics.h"
#include "headless.h"
#include "round/report.h"
#include "round/round.h"

void resetProgram() {
    kit::headless::reset();
    std::fill(std::begin(x), std::end(x), 0);
    std::fill(std::begin(y), std::end(y), 0);
    std::srand(1);        // the generator's state at program start
    endReport[0] = '\0';  // no round played yet
}

void openGameWindow() { initwindow(1550, 800, "Windows BGI", 0, 0, false, true); }
