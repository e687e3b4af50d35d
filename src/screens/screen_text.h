// Texts of the menu screens as constant tables. Drawn by the screens'
// drawing operations (menu, menu_dificultate, menu_regulament).
#pragma once

#include <span>

// The colour a screen receives as its textColor, in place of a fixed one.
constexpr int kTextColorArg = -1;

struct ScreenText {
    const char* text;
    int x;
    int y;
    int color;  // colour number, or kTextColorArg
    int size;   // font 9 size, 3..6
};

// Draws the texts in table order. Colour and text style are selected only
// when they change from the text before, so a screen selects its style at
// most once per size it uses.
void drawTexts(std::span<const ScreenText> texts, int textColor);
