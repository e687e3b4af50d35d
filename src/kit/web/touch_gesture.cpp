#include "touch_gesture.h"

#include <algorithm>
#include <cmath>

namespace kit::web {

int keyOfTouch(double dx, double dy) {
    const double along = std::max(std::fabs(dx), std::fabs(dy));
    const double across = std::min(std::fabs(dx), std::fabs(dy));
    if (std::hypot(dx, dy) < kTapSlack) return 0x0D;
    // A diagonal is no clear direction: the along part must be at least twice the across.
    if (along < kSwipeDistance || across * 2 > along) return 0;
    if (std::fabs(dx) > std::fabs(dy)) return dx > 0 ? 0x27 : 0x25;
    return dy > 0 ? 0x28 : 0x26;
}

}  // namespace kit::web
