// The screens' table as the register of the screens before a round: every
// picture the keys can bring up is one of its screens, every screen in it
// is reachable, and every text it lists stands in its cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "screen_explorer.h"
#include "screen_probe.h"
#include "support/levels.h"
#include "support/page_compare.h"
#include "support/screen_table.h"

namespace {

TEST(ScreenRegister, EveryScreenTheKeysReachIsInTheTableAndEveryScreenInItIsReached) {
    const Exploration& found = explore();
    if (!found.strays.empty())
        ADD_FAILURE() << found.strays.size()
                      << " pictures of no screen in tests/support/screen_table.txt, the first with "
                      << found.strays.front();
    for (const ScreenTable::Screen& screen : screenTable().screens) {
        bool reached = false;
        for (const auto& [state, picture] : found.pictures)
            reached = reached || classify(picture).screen == screen.name;
        EXPECT_TRUE(reached) << "no keys reach " << screen.name << ", which the table registers";
    }
    // The exploration itself went everywhere the program goes.
    EXPECT_TRUE(found.paths.count("EXIT")) << "no keys reach EXIT";
    for (Level level : allLevels())
        EXPECT_TRUE(found.paths.count(levelName(level))) << "no keys reach " << levelName(level);
}

// A level needs its rows in the table: its name in the difficulty menu, where
// the tests find its entry, and its start, where the real-window tests find
// its head and the menu's order of levels.
TEST(ScreenRegister, EveryLevelHasItsEntryAndItsStartInTheTable) {
    const ScreenTable& table = screenTable();
    const auto& texts = table.screen("difficulty_menu").texts;
    ASSERT_EQ(table.starts.size(), static_cast<std::size_t>(kLevelCount))
        << "a start row for each level in tests/support/screen_table.txt";
    for (Level level : allLevels()) {
        SCOPED_TRACE(levelName(level));
        EXPECT_TRUE(std::ranges::any_of(texts, [&](const ScreenTable::Text& t) {
            return t.words == levelName(level);
        })) << "no text row for it in the difficulty menu";
        const ScreenTable::Start& start = table.starts[static_cast<std::size_t>(level)];
        const LevelSpec& row = levelSpec(level);
        EXPECT_EQ(start.head.x, row.headStart.x) << start.level << "'s head";
        EXPECT_EQ(start.head.y, row.headStart.y) << start.level << "'s head";
        EXPECT_EQ(start.food.x, row.foodStart.x) << start.level << "'s food";
        EXPECT_EQ(start.food.y, row.foodStart.y) << start.level << "'s food";
    }
    EXPECT_EQ(table.screen("difficulty_menu").boxes.size(),
              static_cast<std::size_t>(kDifficultyEntries))
        << "a box row for each entry of the difficulty menu";
}

// Inside the part of its cell that any face inks: its colour, and nothing
// but it and black.
TEST(ScreenRegister, EveryTextOfAScreenStandsInItsCell) {
    for (const auto& [state, picture] : explore().pictures) {
        const Picture shown = classify(picture);
        if (shown.screen.empty() || shown.screen == "?") continue;
        for (const ScreenTable::Text& text : screenTable().screen(shown.screen).texts) {
            SCOPED_TRACE(state + ": \"" + text.words + "\"");
            long inked = 0;
            for (int y = text.inked.top; y < text.inked.bottom; ++y)
                for (int x = text.inked.left; x < text.inked.right; ++x) {
                    const int colour = colourAt(picture, x, y);
                    inked += colour == text.colour;
                    if (colour != text.colour && colour != 0) {
                        ADD_FAILURE() << "colour " << colour << " at (" << x << ", " << y
                                      << "), in a text of colour " << text.colour;
                        y = text.inked.bottom;
                        break;
                    }
                }
            EXPECT_GT(inked, 0) << "no pixel of colour " << text.colour << " in its cell";
        }
    }
}

}  // namespace
