// The arrow key that steers the snake in a direction, for tests that drive a
// round through the key service.
#pragma once

#include "graphics.h"
#include "round/round.h"

inline int virtualKeyOf(int direction) {
    switch (direction) {
        case DirRight: return VK_RIGHT;
        case DirLeft: return VK_LEFT;
        case DirUp: return VK_UP;
        case DirDown: return VK_DOWN;
        default: return 0;
    }
}
