// The walled field, its status-area dividers, the hard level's obstacles, and
// the head tests that end a round with Wall. Called by the frame loop.
#pragma once

// Every frame, right after the page is cleared. Leaves solid cyan fill current.
void drawPlayfield();
// Hard level, right after drawPlayfield: the six obstacle bars, in the cyan
// fill drawPlayfield leaves (no fill of their own).
void drawObstacles();

// Easy level: true when the head cell (x, y) has left the free area.
bool easyHeadTest(int x, int y);
// Hard level: 1 when the head cell (x, y) is free, 0 on a wall or obstacle.
// Lets the head run along x = 1500, and blocks the column x = 800 beside obstacle 3.
int headStatus(int x, int y);
