/*
 * Paints bars from the geometry tables but judges head cells by separate ranges, so the picture
 * never decides a collision.
 */
#include "round/playfield.h"

#include "graphics.h"
#include "round/field_geometry.h"

namespace {

void draw(const Bar& b) { bar(b.left, b.top, b.right, b.bottom); }

}  // namespace

void drawPlayfield() {
    setfillstyle(SOLID_FILL, BLACK);
    draw(kFieldBar);
    setfillstyle(SOLID_FILL, CYAN);
    for (const Bar& b : kWallsAndDividers) draw(b);
}

void drawObstacles() {
    for (const Obstacle& o : kObstacles) draw(o.drawn);
}

bool easyHeadTest(int x, int y) { return !kEasyHeadArea.holds(x, y); }

// At (1500, 100) this gives 1, while easyHeadTest reports the cell as outside.
int headStatus(int x, int y) {
    return clearOfObstacles(kHardHeadArea, &Obstacle::head, x, y) ? 1 : 0;
}
