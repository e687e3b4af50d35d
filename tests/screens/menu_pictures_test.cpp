// The three screens as drawn by their own cycles: golden images, and pixel
// probes of the shapes that no text can move (frame, pointers, boxes).
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "headless.h"
#include "screen_explorer.h"
#include "screen_fixture.h"
#include "screens/difficulty_menu.h"
#include "screens/main_menu.h"
#include "screens/rules_screen.h"
#include "support/golden.h"

namespace {

enum class Run { MainMenu, DifficultyMenu, RulesScreen };

// Runs a screen with the keys and returns the first picture the window showed
// whose probes read `wanted` (see label()); an empty page if none did.
kit::Page shownPicture(Run screen, const KeyScript& script, const std::string& wanted) {
    QueryLog keys(script);
    openGameWindow(keys);
    kit::Page found;
    kit::headless::onShown([&](const kit::Page& picture, long long) {
        if (found.pixels.empty() && label(classify(picture)) == wanted) found = picture;
    });
    switch (screen) {
        case Run::MainMenu: meniu_principal_generare(kFrameColor, kTextColor, kArrowColor); break;
        case Run::DifficultyMenu: runDifficultyMenu(kFrameColor, kTextColor, kArrowColor); break;
        case Run::RulesScreen: runRulesScreen(kFrameColor, kTextColor, kArrowColor); break;
    }
    EXPECT_FALSE(found.pixels.empty()) << "no picture " << wanted << " was shown";
    return found;
}

// Scripts that bring each picture on screen for a full wait.
kit::Page mainMenuAt(int entry) {
    std::string label(1, 'M');
    label += std::to_string(entry);  // not "M" + ...: GCC 12 warns falsely of an overlap there
    return shownPicture(Run::MainMenu, {held(D, 0, entry), tap(E, entry)}, label);
}

kit::Page difficultyMenuAt(int entry) {
    std::string label(1, 'D');
    label += std::to_string(entry);
    // The back entry's Enter runs the main menu, so its box shows in the cycle before.
    if (entry == DifficultyBack)
        return shownPicture(Run::DifficultyMenu, {step(U, 0), held(E, 2, 3)}, label);
    // Down from USOR, one entry a cycle, then Enter.
    const int downs = entry - DifficultyEasy;
    KeyScript keys = {tap(E, downs)};
    if (downs > 0) keys.push_back(held(D, 0, downs));
    return shownPicture(Run::DifficultyMenu, keys, label);
}

kit::Page rulesScreen() { return shownPicture(Run::RulesScreen, {held(E, 1, 2)}, "R"); }

TEST(MenuPictures, MatchTheirGoldens) {
    const struct {
        const char* golden;
        std::function<kit::Page()> picture;
    } cases[] = {
        {"screens/main_menu_start_game", [] { return mainMenuAt(0); }},
        {"screens/main_menu_regulament", [] { return mainMenuAt(1); }},
        {"screens/main_menu_exit", [] { return mainMenuAt(2); }},
        {"screens/difficulty_back", [] { return difficultyMenuAt(DifficultyBack); }},
        {"screens/difficulty_usor", [] { return difficultyMenuAt(DifficultyEasy); }},
        {"screens/difficulty_dificil", [] { return difficultyMenuAt(DifficultyHard); }},
        {"screens/rules", [] { return rulesScreen(); }},
    };
    std::set<std::string> covered;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        const kit::Page picture = c.picture();
        if (!picture.pixels.empty()) {
            EXPECT_TRUE(matchesGolden(picture, c.golden));
            covered.insert(label(classify(picture)));
        }
    }
    // A golden for every picture of a screen that the keys can bring up.
    for (const auto& [state, picture] : explore().pictures)
        EXPECT_TRUE(covered.count(state))
            << "no golden above shows " << state << ", which the keys \""
            << explore().paths.at(state) << "\" bring up (U, D, E: one per cycle)"
            << (state.ends_with('?')
                    ? ": \"?\" is a menu with no entry marked as a row of "
                      "tests/support/screen_table.txt has it (no arrow or box row there, or "
                      "more than one matches)"
                    : ": a case here for it, then scripts/update-goldens.sh");
}

// The colours met along a line of n pixels from (x, y), as hex digits.
std::string along(const kit::Page& page, int x, int y, int dx, int dy, int n) {
    std::string colours;
    for (int i = 0; i < n; ++i) colours += "0123456789abcdef"[page.at(x + i * dx, y + i * dy)];
    return colours;
}

// A band `thickness` pixels thick in colour c, with black on both sides.
std::string band(char c, int thickness) {
    std::string colours(static_cast<std::size_t>(thickness) + 2, c);
    colours.front() = colours.back() = '0';
    return colours;
}

TEST(MenuPictures, FrameIsTenPixelsThickBetweenItsInnerAndOuterEdges) {
    const kit::Page page = mainMenuAt(0);
    ASSERT_EQ(page.width, 1550);
    // Across each side: outer edge 491/141 .. 1059/659, inner 500/150 .. 1050/650.
    EXPECT_EQ(along(page, 490, 400, 1, 0, 12), band('b', 10)) << "left";
    EXPECT_EQ(along(page, 1049, 400, 1, 0, 12), band('b', 10)) << "right";
    EXPECT_EQ(along(page, 520, 140, 0, 1, 12), band('b', 10)) << "top, left of the title";
    EXPECT_EQ(along(page, 775, 649, 0, 1, 12), band('b', 10)) << "bottom";
    // Along the outer and inner corners.
    EXPECT_EQ(along(page, 490, 141, 1, 0, 3), "0bb");
    EXPECT_EQ(along(page, 491, 140, 0, 1, 3), "0bb");
    EXPECT_EQ(along(page, 1058, 659, 1, 0, 3), "bb0");
    EXPECT_EQ(along(page, 501, 151, 1, 0, 1), "0");
    EXPECT_EQ(along(page, 1049, 649, 1, 0, 1), "0");
}

TEST(MenuPictures, PointerIsASolidTriangleBesideItsEntryOnly) {
    // Back edge from (backX, top) to (backX, top + 50), tip 60 to the right at mid-height.
    const struct { int backX, top; } pointers[] = {{540, 265}, {535, 365}, {600, 465}};
    for (int entry = 0; entry < 3; ++entry) {
        SCOPED_TRACE(entry);
        const kit::Page page = mainMenuAt(entry);
        if (page.pixels.empty()) continue;
        for (int other = 0; other < 3; ++other) {
            const auto [x, top] = pointers[other];
            const int mid = top + 25;
            if (other != entry) {
                EXPECT_EQ(along(page, x + 1, mid, 1, 0, 40), std::string(40, '0'))
                    << "pointer " << other << " drawn";
                continue;
            }
            EXPECT_EQ(along(page, x - 1, mid, 1, 0, 63), "0" + std::string(61, 'e') + "0")
                << "through the tip";
            EXPECT_EQ(along(page, x, top - 1, 0, 1, 53), "0" + std::string(51, 'e') + "0")
                << "back edge";
            EXPECT_EQ(along(page, x + 60, mid - 1, 0, 1, 3), "0e0") << "tip is one pixel";
        }
    }
}

TEST(MenuPictures, BoxesSurroundTheirEntryInItsColourOnly) {
    // acrossY: a row through both sides; the back entry's text reaches its box's right side, so
    // that box is crossed above the text.
    const struct {
        char colour;
        int thickness, left, top, right, bottom, acrossY;
    } boxes[] = {{'3', 3, 50, 40, 220, 80, 45},
                 {'2', 5, 650, 240, 880, 310, 275},
                 {'4', 5, 630, 390, 910, 460, 425}};
    ASSERT_EQ(std::size(boxes), static_cast<std::size_t>(kDifficultyEntries))
        << "a box above for each entry of the difficulty menu";
    for (int entry = 0; entry < kDifficultyEntries; ++entry) {
        SCOPED_TRACE(entry);
        const kit::Page page = difficultyMenuAt(entry);
        if (page.pixels.empty()) continue;
        for (int other = 0; other < kDifficultyEntries; ++other) {
            const auto& b = boxes[other];
            const int t = b.thickness, midX = (b.left + b.right) / 2;
            if (other != entry) {
                EXPECT_EQ(along(page, b.left - t + 1, b.top - t + 1, 1, 0, t), std::string(t, '0'))
                    << "box " << other;
                continue;
            }
            // Outlines grow outwards from the inner edge (left, top)-(right, bottom).
            EXPECT_EQ(along(page, b.left - t, b.acrossY, 1, 0, t + 2), band(b.colour, t)) << "left";
            EXPECT_EQ(along(page, b.right - 1, b.acrossY, 1, 0, t + 2), band(b.colour, t))
                << "right";
            EXPECT_EQ(along(page, midX, b.top - t, 0, 1, t + 2), band(b.colour, t)) << "top";
            EXPECT_EQ(along(page, midX, b.bottom - 1, 0, 1, t + 2), band(b.colour, t)) << "bottom";
            EXPECT_EQ(along(page, b.left - t, b.top - t, 1, 1, 2), (std::string{'0', b.colour}))
                << "outer corner";
        }
    }
}

}  // namespace
