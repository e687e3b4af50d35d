// The pictures of the frames around a meal: red shows the body as drawn and
// the food where the round keeps it, so the frame that eats shows the new
// food at once.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "round_driver.h"
#include "support/levels.h"

namespace {

using Cells = std::set<std::pair<int, int>>;

// Where the page's red differs from the cells given: pixels of the cells
// that are not red, and red pixels outside them; empty when they match.
std::string redBesides(const kit::Page& page, const Cells& cells) {
    long missing = 0, stray = 0;
    std::ostringstream first;
    for (int py = 0; py < page.height; ++py)
        for (int px = 0; px < page.width; ++px) {
            const bool want = cells.count({px / 10 * 10, py / 10 * 10}) != 0;
            const bool red = page.at(px, py) == RED;
            if (want == red) continue;
            if (missing + stray == 0) first << " first at (" << px << ", " << py << ")";
            (want ? missing : stray) += 1;
        }
    if (missing + stray == 0) return "";
    return std::to_string(missing) + " cell pixels not red, " + std::to_string(stray) +
           " red pixels elsewhere" + first.str();
}

TEST(EatingFrame, EveryFrameAroundAMealShowsTheBodyAndTheFoodInRed) {
    for (Level level : allLevels()) {
        SCOPED_TRACE(levelName(level));
        RoundDriver round(level);
        round.frames(3);
        // Food on the cell ahead: the next move reaches it, the frame after eats it.
        round.state.foodX = x[0] + 10;
        round.state.foodY = y[0];

        for (const char* frame : {"reaches the food", "eats it", "after the meal"}) {
            SCOPED_TRACE(frame);
            const int oldFoodX = round.state.foodX, oldFoodY = round.state.foodY;
            ASSERT_TRUE(round.frame());
            const int length = round.state.length;
            // After the shift, cells 1 .. length hold what this frame drew.
            Cells body;
            for (int k = 1; k <= length; ++k) body.insert({x[k], y[k]});
            const std::pair<int, int> food{round.state.foodX, round.state.foodY};
            if (std::string(frame) == "eats it") {
                ASSERT_EQ(length, 2);
                ASSERT_NE(food, std::make_pair(oldFoodX, oldFoodY)) << "no new food was placed";
                ASSERT_EQ(body.count(food), 0u)
                    << "the new food lies under the body; this frame shows nothing of it";
            }
            Cells red = body;
            red.insert(food);
            EXPECT_EQ(redBesides(kit::headless::page(kit::headless::activePage()), red), "");
        }
    }
}

}  // namespace
