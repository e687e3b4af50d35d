// What the game's screens show, read from screen_table.txt beside this file:
// the one table that the headless screen tests and the real-window tests
// share. Loaded on first use; a missing or broken table ends the test
// program with a message.
#pragma once

#include <array>
#include <string>
#include <vector>

struct TableRect {
    int left, top, right, bottom;
};

struct ScreenTable {
    struct Outline {  // nested rectangles growing outwards from `inner`
        TableRect inner;
        int thickness;
        int colour;  // the kit's colour number
    };
    struct Point {
        int x, y;
    };

    Outline frame;                // the main menu's
    std::array<Point, 3> arrows;  // back edge's top of each main-menu pointer
    int arrowColour;
    std::array<Outline, 3> boxes;  // the difficulty menu's, by entry
    std::vector<TableRect> walls;  // a round's walls and dividers
    int wallColour;
};

const ScreenTable& screenTable();
