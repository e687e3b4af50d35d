/*
 * Walks a text table once, resolving each entry's colour and remembering the style last set.
 */
#include "screens/screen_text.h"

#include "graphics.h"

void drawTexts(std::span<const ScreenText> texts, int textColor) {
    // Neither is a colour or size the tables use, so the first text selects both.
    int color = -2;
    int size = -1;
    for (const ScreenText& t : texts) {
        const int wanted = t.color == kTextColorArg ? textColor : t.color;
        if (wanted != color) {
            color = wanted;
            setcolor(color);
        }
        if (t.size != size) {
            size = t.size;
            settextstyle(9, HORIZ_DIR, size);
        }
        outtextxy(t.x, t.y, t.text);
    }
}
