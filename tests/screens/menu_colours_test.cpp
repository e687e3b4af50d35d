// The whole program from its start, headless: the menus it shows wear the
// colours the game fixes at start (frame light cyan, texts and pointer
// yellow), so each screen looks exactly like its golden picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "graphics.h"
#include "headless.h"
#include "page_png.h"
#include "screens/program.h"
#include "support/golden.h"
#include "support/play/key_script.h"
#include "support/program.h"

namespace {

TEST(MenuColours, TheProgramShowsEveryScreenAsItsGolden) {
    // The pictures it compares with are MenuPictures' to write.
    if (updatingGoldens()) GTEST_SKIP() << "compared once the goldens are rewritten";
    resetProgram();
    // Cycles start every 100 ms. Enter is tapped between two cycles; an arrow
    // is held across the cycle that should act on it, because a menu asks
    // for each arrow more than once and a tap counts at the first query only.
    schedule({
        tap(VK_RETURN, 0.5),  // main menu: START GAME
        step(VK_UP, 2.5),     // difficulty menu: up to the back entry,
        tap(VK_RETURN, 2.5),  // whose Enter runs a main menu
        step(VK_DOWN, 3.5),   // that menu: REGULAMENT
        tap(VK_RETURN, 4.5),
        tap(VK_RETURN, 7.5),       // rules screen: its own main menu
        held(VK_DOWN, 8.5, 10.5),  // there: down twice to EXIT
        tap(VK_RETURN, 10.5),
    });

    std::vector<kit::Page> shown;
    kit::headless::onShown([&](const kit::Page& picture, long long) { shown.push_back(picture); });
    const std::string out = captureStdout([] { runProgram(); });
    kit::headless::onShown(nullptr);
    ASSERT_EQ(out, "Pentru a repornii jocul apasati tasta ENTER apoi (F9) sau (F9 + Fn)")
        << "the keys missed EXIT";

    for (const char* name : {"main_menu_start_game", "main_menu_regulament", "main_menu_exit",
                             "difficulty_usor", "rules"}) {
        SCOPED_TRACE(name);
        kit::Page golden;
        ASSERT_TRUE(kit::readPng(
            (std::filesystem::path(SNAKE_GOLDEN_DIR) / "screens" / name).string() + ".png",
            golden));
        bool seen = false;
        for (const kit::Page& picture : shown)
            seen = seen || (picture.width == golden.width && picture.pixels == golden.pixels);
        EXPECT_TRUE(seen) << "none of the " << shown.size() << " pictures shown is the golden";
    }
}

}  // namespace
