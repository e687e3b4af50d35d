#include "screens/difficulty_menu.h"

#include "graphics.h"
#include "screens/navigation.h"
#include "screens/screen_text.h"

namespace {

constexpr ScreenText kDifficultyTexts[] = {
    {"Alege dificultatea", 540, 100, kTextColorArg, 5},
    {"USOR", 660, 250, GREEN, 6},
    {"DIFICIL", 640, 400, RED, 6},
    {" <~ INAPOI ", 50, 50, CYAN, 3},
};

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

constexpr HighlightBox kBoxes[3] = {
    {CYAN, 3, 50, 40, 220, 80},
    {GREEN, 5, 650, 240, 880, 310},
    {RED, 5, 630, 390, 910, 460},
};

void drawBox(const HighlightBox& box) {
    setcolor(box.color);
    for (int i = 0; i < box.thickness; ++i)
        rectangle(box.left - i, box.top - i, box.right + i, box.bottom + i);
}

void drawBoxAt(int difficultyChoice) {
    static void (*const boxes[])() = {box_back, box_to_easy, box_to_dificult};
    boxes[difficultyChoice]();
}

}  // namespace

void box_back() { drawBox(kBoxes[DifficultyBack]); }
void box_to_easy() { drawBox(kBoxes[DifficultyEasy]); }
void box_to_dificult() { drawBox(kBoxes[DifficultyHard]); }

void menu_dificultate(int textColor) { drawTexts(kDifficultyTexts, textColor); }

DifficultyResult runDifficultyMenu(int frameColor, int textColor, int arrowColor) {
    int difficultyChoice = DifficultyEasy;
    MenuChoice menuChoice = MenuStartGame;
    for (;;) {
        cleardevice();
        menu_dificultate(textColor);
        drawBoxAt(difficultyChoice);
        // The arrows come before Enter: an Enter in the same cycle acts on the
        // moved cursor, while the box on screen is still at the old entry.
        difficultyChoice = navigationChain(difficultyChoice);
        const bool enter = GetAsyncKeyState(VK_RETURN) != 0;
        if (enter && difficultyChoice == DifficultyBack)
            menuChoice = meniu_principal_generare(frameColor, textColor, arrowColor);
        delay(100);
        if (enter) return {difficultyChoice, menuChoice};
    }
}
