// What the browser tests hold the page to, made by the desktop game on the
// headless backend with the keys those tests press: the picture a round
// shows in its 21st frame on each level (the menus' pictures are the
// screens' own goldens), and the report of a round played with Enter and
// Left held from the start. Goldens in tests/golden/web/;
// SNAKE_UPDATE_GOLDENS=1 rewrites them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "graphics.h"
#include "headless.h"
#include "screens/program.h"
#include "support/golden.h"
#include "support/levels.h"
#include "support/play/key_script.h"
#include "support/program.h"

namespace {

// The picture the window shows while the round's frame n is drawn: the
// round's frames draw on one page while the other is shown.
kit::Page shownInRoundFrame(int n) {
    kit::Page shown;
    int frame = 0;
    kit::headless::onDelay([&](int) {
        if (kit::headless::activePage() != kit::headless::visualPage() && ++frame == n)
            shown = kit::headless::page(kit::headless::visualPage());
    });
    captureStdout([] { runProgram(); });
    kit::headless::onDelay(nullptr);
    return shown;
}

TEST(BrowserGoldens, RoundFramesOnEachLevel) {
    // Easy: Enter tapped in the main menu, then in the difficulty menu.
    resetProgram();
    schedule({held(VK_RETURN, 0.5, 0.6), held(VK_RETURN, 1.5, 1.6)});
    EXPECT_TRUE(matchesGolden(shownInRoundFrame(21), "web/easy_round_frame21"));

    // Hard: Enter, then in the difficulty menu Down held a cycle for each
    // entry down to DIFICIL (a tap there moves nothing from USOR) and Enter.
    resetProgram();
    const double down = 1.5, enter = down + downsTo(Hard);
    schedule({held(VK_RETURN, 0.5, 0.6), held(VK_DOWN, down, enter),
              held(VK_RETURN, enter, enter + 0.1)});
    EXPECT_TRUE(matchesGolden(shownInRoundFrame(21), "web/hard_round_frame21"));
}

TEST(BrowserGoldens, ReportOfEnterAndLeftHeldFromTheStart) {
    resetProgram();
    schedule({held(VK_RETURN, 0), held(VK_LEFT, 0)});
    const std::string out = captureStdout([] { runProgram(); });

    EXPECT_TRUE(matchesGoldenText(out, "web/enter_left_report.txt"));
    // The left wall, after 76 frames: the round really ran into it.
    EXPECT_NE(out.find("<Ai murit izbit de perete>\nDificultate jucata: USOR\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find(" 0 minute, 7 secunde si 6 "), std::string::npos) << out;
}

}  // namespace
