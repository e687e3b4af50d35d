/*
 * Opens the window the menus and the round share, then plays the level the menus return, if any.
 */
#include "screens/program.h"

#include <cstdio>

#include "graphics.h"
#include "round/round.h"
#include "screens/screen_flow.h"

int runProgram() {
    initwindow(kWindowWidth, kWindowHeight, kWindowTitle, 0, 0, false, true);

    const int frameColor = LIGHTCYAN;
    const int textColor = YELLOW;
    const int arrowColor = YELLOW;

    const std::optional<Level> level = runScreenFlow(frameColor, textColor, arrowColor);
    if (!level) {
        std::fputs("Pentru a repornii jocul apasati tasta ENTER apoi (F9) sau (F9 + Fn)", stdout);
        std::fflush(stdout);
        return 0;
    }
    // The empty optional has already returned above, so level holds a value.
    playRound(*level);
    return 0;
}
