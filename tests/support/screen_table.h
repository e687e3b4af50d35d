// What the game's screens show, read from screen_table.txt beside this file:
// the one table that the headless screen tests and the real-window tests
// share, and the register of the screens before a round. Loaded on first
// use; a missing or broken table ends the test program with a message.
#pragma once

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
    // A text: the top-left corner of its cell, and the part of the cell any
    // face of font 9 inks (half the average width per character, the cell's
    // rows less the first and the last).
    struct Text {
        std::string words;
        int x, y, size, colour;
        TableRect inked;
    };
    // A `screen` row with the rows that name it.
    struct Screen {
        std::string name;
        char label;
        std::vector<Outline> frames;
        std::vector<Point> arrows;  // by entry: the back edge's top of each pointer
        int arrowColour = 0;
        std::vector<Outline> boxes;  // by entry: the highlight at the cursor
        std::vector<Text> texts;
    };

    std::vector<Screen> screens;  // in the table's order
    const Screen& screen(const std::string& name) const;

    Outline frame;                 // the main menu's
    std::vector<TableRect> walls;  // a round's walls and dividers
    int wallColour;
    std::vector<TableRect> obstacles;  // the hard level's, in the game's order
    // A round's first cells on each level, in the levels' order.
    struct Start {
        std::string level;
        Point head, food;
    };
    std::vector<Start> starts;
};

const ScreenTable& screenTable();
