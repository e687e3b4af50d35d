#include "screens/difficulty_menu.h"

#include <array>
#include <iterator>

#include "graphics.h"
#include "round/cycle.h"
#include "round/levels.h"
#include "screens/navigation.h"
#include "screens/screen_text.h"

namespace {

// A highlight box: `thickness` outlines growing outwards from the inner edge,
// in the colour of the text it surrounds.
struct HighlightBox {
    int color;
    int thickness;
    int left;
    int top;
    int right;
    int bottom;
};

// A level's entry: where its name stands and the box around it. The name
// is the level's own (levels.cpp).
struct LevelEntry {
    int x;
    int y;
    int color;
    HighlightBox box;
};

constexpr LevelEntry kLevelEntries[] = {
    {660, 250, GREEN, {GREEN, 5, 650, 240, 880, 310}},  // Easy
    {640, 400, RED, {RED, 5, 630, 390, 910, 460}},      // Hard
};
static_assert(std::size(kLevelEntries) == kLevelCount, "an entry for each Level");

constexpr ScreenText kTitle = {"Alege dificultatea", 540, 100, kTextColorArg, 5};
constexpr ScreenText kBackText = {" <~ INAPOI ", 50, 50, CYAN, 3};
constexpr HighlightBox kBackBox = {CYAN, 3, 50, 40, 220, 80};

// The title, the levels' names in Level's order, the back entry.
const std::array<ScreenText, 2 + kLevelCount>& difficultyTexts() {
    static const std::array<ScreenText, 2 + kLevelCount> texts = [] {
        std::array<ScreenText, 2 + kLevelCount> all{};
        all.front() = kTitle;
        for (int level = 0; level < kLevelCount; ++level) {
            const LevelEntry& entry = kLevelEntries[level];
            all[1 + level] = {levelSpec(static_cast<Level>(level)).name, entry.x, entry.y,
                              entry.color, 6};
        }
        all.back() = kBackText;
        return all;
    }();
    return texts;
}

void drawBox(const HighlightBox& box) {
    setcolor(box.color);
    for (int i = 0; i < box.thickness; ++i)
        rectangle(box.left - i, box.top - i, box.right + i, box.bottom + i);
}

void drawBoxAt(int difficultyChoice) {
    drawBox(difficultyChoice == DifficultyBack ? kBackBox
                                               : kLevelEntries[levelOfEntry(difficultyChoice)].box);
}

}  // namespace

void box_back() { drawBoxAt(DifficultyBack); }
void box_to_easy() { drawBoxAt(DifficultyEasy); }
void box_to_dificult() { drawBoxAt(DifficultyHard); }

void menu_dificultate(int textColor) { drawTexts(difficultyTexts(), textColor); }

DifficultyResult runDifficultyMenu(int frameColor, int textColor, int arrowColor) {
    int difficultyChoice = DifficultyEasy;
    MenuChoice menuChoice = MenuStartGame;
    for (;;) {
        cleardevice();
        menu_dificultate(textColor);
        drawBoxAt(difficultyChoice);
        // The arrows come before Enter: an Enter in the same cycle acts on the
        // moved cursor, while the box on screen is still at the old entry.
        difficultyChoice = navigationChain(difficultyChoice, kDifficultyEntries);
        const bool enter = GetAsyncKeyState(VK_RETURN) != 0;
        if (enter && difficultyChoice == DifficultyBack)
            menuChoice = meniu_principal_generare(frameColor, textColor, arrowColor);
        delay(kCycleMs);
        if (enter) return {difficultyChoice, menuChoice};
    }
}
