#include "screens/main_menu.h"

#include <iterator>

#include "graphics.h"
#include "round/cycle.h"
#include "screens/navigation.h"
#include "screens/screen_text.h"

namespace {

constexpr ScreenText kMainMenuTexts[] = {
    {"Snake Menu Game !", 540, 100, kTextColorArg, 5},
    {"START GAME", 640, 275, kTextColorArg, 4},
    {"REGULAMENT", 630, 375, kTextColorArg, 4},
    {"EXIT", 725, 475, kTextColorArg, 4},
};

// Right-pointing triangles beside the three entries; the last point closes
// the outline.
constexpr int kArrowPoints[3][8] = {
    {540, 265, 600, 290, 540, 315, 540, 265},
    {535, 365, 595, 390, 535, 415, 535, 365},
    {600, 465, 660, 490, 600, 515, 600, 465},
};

void drawArrow(const int (&points)[8], int color) {
    setcolor(color);
    drawpoly(4, points);
    setfillstyle(SOLID_FILL, color);
    fillpoly(4, points);
}

void drawPointer(int cursor, int color) {
    static void (*const arrows[])(int) = {arrow_1, arrow_2, arrow_3};
    arrows[cursor](color);
}

}  // namespace

void arrow_1(int color) { drawArrow(kArrowPoints[0], color); }
void arrow_2(int color) { drawArrow(kArrowPoints[1], color); }
void arrow_3(int color) { drawArrow(kArrowPoints[2], color); }

void menu(int frameColor, int textColor) {
    // Ten nested outlines make a frame ten pixels thick, growing outwards
    // from the inner edge (500, 150)-(1050, 650).
    setcolor(frameColor);
    for (int i = 0; i < 10; ++i) rectangle(500 - i, 150 - i, 1050 + i, 650 + i);
    drawTexts(kMainMenuTexts, textColor);
}

MenuChoice meniu_principal_generare(int frameColor, int textColor, int arrowColor) {
    int cursor = MenuStartGame;
    bool finished = false;
    while (!finished) {
        // Enter is read before the arrows: the cycle that ends the menu still
        // moves the cursor, but its pointer is drawn where the cursor was.
        if (GetAsyncKeyState(VK_RETURN) != 0) finished = true;
        cleardevice();
        menu(frameColor, textColor);
        drawPointer(cursor, arrowColor);
        cursor = navigationChain(cursor, static_cast<int>(std::size(kArrowPoints)));
        delay(kCycleMs);
    }
    return static_cast<MenuChoice>(cursor);
}
