#include "round/playfield.h"

#include "graphics.h"

namespace {

struct Bar {
    int left, top, right, bottom;
};

// Drawn over the black field, in this order.
constexpr Bar kWallsAndDividers[] = {
    {0, 0, 50, 800},        // left wall
    {50, 0, 1550, 50},      // top wall
    {1500, 50, 1550, 800},  // right wall, over the field bar's right end
    {50, 750, 1550, 800},   // bottom wall
    {50, 550, 1500, 575},   // field divider
    {725, 575, 750, 750},   // status divider: score left, clock right
};

constexpr Bar kObstacles[] = {
    {1150, 50, 1310, 410},
    {900, 370, 1150, 410},
    {700, 250, 800, 550},
    {200, 300, 310, 410},
    {650, 50, 690, 510},
    {150, 150, 400, 300},
};

}  // namespace

void drawPlayfield() {
    setfillstyle(SOLID_FILL, BLACK);
    bar(50, 50, 1550, 750);
    setfillstyle(SOLID_FILL, CYAN);
    for (const Bar& b : kWallsAndDividers) bar(b.left, b.top, b.right, b.bottom);
}

void drawObstacles() {
    for (const Bar& b : kObstacles) bar(b.left, b.top, b.right, b.bottom);
}

bool easyHeadTest(int x, int y) { return x > 1499 || x <= 40 || y <= 40 || y > 549; }

// The bounds are one pixel wider than the easy level's on the right, so the
// head may run inside the right wall's first ten pixels. The obstacle rules
// are not the bars' edges: obstacle 2's reaches x = 1150 and obstacle 3's
// reaches x = 800.
int headStatus(int x, int y) {
    if (x <= 49 || y <= 49 || x > 1500 || y > 549) return 0;
    if (x <= 1300 && x > 1149 && y <= 400) return 0;
    if (x > 899 && x <= 1150 && y > 369 && y <= 400) return 0;
    if (x > 699 && x <= 800 && y > 249 && y <= 550) return 0;
    if (x > 199 && x <= 300 && y > 299 && y <= 400) return 0;
    if (x > 649 && x <= 689 && y > 49 && y <= 500) return 0;
    if (x > 149 && x <= 390 && y > 149 && y <= 290) return 0;
    return 1;
}
