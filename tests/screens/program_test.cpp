// The whole program on the headless window: what it opens, what it writes
// and how it ends. Keys go through the kit's own key latch here.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "graphics.h"
#include "headless.h"
#include "screens/program.h"
#include "support/levels.h"
#include "support/play/key_script.h"
#include "support/program.h"

namespace {

const std::string kClosingLine =
    "Pentru a repornii jocul apasati tasta ENTER apoi (F9) sau (F9 + Fn)";

// Down held through the second and third cycles, Enter tapped before the
// fourth: EXIT in the first main menu.
void scriptExit() { schedule({held(VK_DOWN, 0.5, 2.5), held(VK_RETURN, 2.5, 2.6)}); }

TEST(Program, ExitOpensTheWindowAndWritesOnlyTheClosingLine) {
    resetProgram();
    scriptExit();
    int status = -1;
    const std::string out = captureStdout([&] { status = runProgram(); });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, kClosingLine);                 // no line end
    EXPECT_EQ(kit::headless::now(), cycleMs(4));  // four cycles: none, Down, Down, Enter

    const kit::WindowSpec& window = kit::headless::window();
    EXPECT_EQ(window.width, 1550);
    EXPECT_EQ(window.height, 800);
    EXPECT_EQ(window.title, "Windows BGI");
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(window.top, 0);
    EXPECT_TRUE(window.closeflag);
}

// Needs the round: a chosen level plays it, and its report names the level.
TEST(Program, AChosenLevelPlaysOneRoundOnThatLevel) {
    struct Case {
        const char* name;
        KeyScript keys;
        const char* levelLine;
    };
    const Case cases[] = {
        {"Enter held throughout", {held(VK_RETURN, 0)}, "\nDificultate jucata: USOR\n"},
        {"START GAME, Down to DIFICIL, Enter",
         {held(VK_RETURN, 0.5, 0.6), held(VK_DOWN, 1.5, 1.5 + downsTo(Hard)),
          held(VK_RETURN, 1.5 + downsTo(Hard), 1.6 + downsTo(Hard))},
         "\nDificultate jucata: DIFICIL\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetProgram();
        schedule(c.keys);
        int status = -1;
        const std::string out = captureStdout([&] { status = runProgram(); });
        EXPECT_EQ(status, 0);
        EXPECT_NE(out.find(c.levelLine), std::string::npos) << out;
        // One report, then the program ends: the closing line is its last output.
        EXPECT_EQ(out.find(kClosingLine), out.size() - kClosingLine.size()) << out;
    }
}

}  // namespace
