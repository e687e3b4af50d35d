// The game's icon at the sizes Windows and the desktops show it small: the
// snake must stay a band of bright cells that reads on black, not a trail
// of lone dark pixels; large, it keeps the game's red cells with seams.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "desktop/icon_art.h"
#include "graphics.h"

namespace {

struct Counts {
    int cells = 0;       // snake and food pixels
    int isolated = 0;    // of them, those with no cell pixel beside them
    bool other = false;  // a cell pixel of another colour than `cell`
};

Counts countCells(int size, unsigned char cell) {
    const std::vector<unsigned char> icon = desktop::drawIcon(size);
    const auto at = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < size && y < size
                   ? icon[static_cast<std::size_t>(y) * size + x]
                   : static_cast<unsigned char>(BLACK);
    };
    Counts counts;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const unsigned char c = at(x, y);
            if (c == BLACK || c == CYAN) continue;
            ++counts.cells;
            if (c != cell) counts.other = true;
            const auto isCell = [&](int cx, int cy) {
                const unsigned char n = at(cx, cy);
                return n != BLACK && n != CYAN;
            };
            if (!isCell(x - 1, y) && !isCell(x + 1, y) && !isCell(x, y - 1) && !isCell(x, y + 1))
                ++counts.isolated;
        }
    return counts;
}

TEST(IconArt, SmallSizesDrawTheSnakeAsABrightBand) {
    // size, the cells' colour, and how many pixels the 7 cells cover whole.
    const struct {
        int size;
        unsigned char cell;
        int wholeCells;
    } cases[] = {{16, LIGHTRED, 7 * 2 * 2}, {24, LIGHTRED, 7 * 3 * 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const Counts counts = countCells(c.size, c.cell);
        EXPECT_FALSE(counts.other);
        EXPECT_EQ(counts.cells, c.wholeCells) << "cells drawn whole, without seams";
        EXPECT_EQ(counts.isolated, 0);
    }
}

TEST(IconArt, LargeSizesKeepTheGamesRedCellsWithSeams) {
    for (int size : {32, 64, 256}) {
        SCOPED_TRACE(size);
        const Counts counts = countCells(size, RED);
        EXPECT_FALSE(counts.other);
        const int unit = size / desktop::kIconGrid;
        EXPECT_LT(counts.cells, 7 * unit * unit) << "a seam between cells";
    }
}

}  // namespace
