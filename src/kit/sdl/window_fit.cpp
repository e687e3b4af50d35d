/*
 * Works out window and picture sizes and places in whole pixels, from plain values and with no
 * state kept between calls. windowSize and pictureArea both lean on fitted(), which keeps the
 * picture's shape. windowPlace takes a size already chosen and needs the same frame that size was
 * worked out for. windowLimit makes the limit that withinLimit applies, and surfaceHolds tests a
 * surface against the same largest side.
 */
#include "window_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kit::sdl {

namespace {

// `picture` scaled to fit `room`, keeping its shape; at least 1 by 1.
Size fitted(Size picture, Size room) {
    const std::int64_t w = std::max(room.width, 1);
    const std::int64_t h = std::max(room.height, 1);
    // Compare w / pw with h / ph without rounding.
    if (w * picture.height <= h * picture.width) {
        // Adding half the divisor rounds to the nearest pixel, with both doubled to stay whole:
        // 640 by 480 in a room of 1000 by 900 gives 960640 / 1280, so 750.
        const auto height = (2 * picture.height * w + picture.width) / (2 * picture.width);
        return {static_cast<int>(w), static_cast<int>(std::clamp<std::int64_t>(height, 1, h))};
    }
    const auto width = (2 * picture.width * h + picture.height) / (2 * picture.height);
    return {static_cast<int>(std::clamp<std::int64_t>(width, 1, w)), static_cast<int>(h)};
}

}  // namespace

Size windowSize(Size picture, double scale, Area usable, Frame frame) {
    const Size wanted{static_cast<int>(std::lround(picture.width * scale)),
                      static_cast<int>(std::lround(picture.height * scale))};
    const Size room{usable.width - frame.left - frame.right,
                    usable.height - frame.top - frame.bottom};
    if (wanted.width <= room.width && wanted.height <= room.height) return wanted;
    return fitted(picture, room);
}

void windowPlace(int left, int top, Size size, Area usable, Frame frame, int& x, int& y) {
    const int outerWidth = size.width + frame.left + frame.right;
    const int outerHeight = size.height + frame.top + frame.bottom;
    // The right edge is applied first and the left edge last, so the left wins when the framed
    // window is wider than the area. With 1000 usable from 0 and an outer width of 300, a left of
    // 800 becomes 700.
    const int outerX = std::max(usable.x, std::min(left, usable.x + usable.width - outerWidth));
    const int outerY = std::max(usable.y, std::min(top, usable.y + usable.height - outerHeight));
    x = outerX + frame.left;
    y = outerY + frame.top;
}

Size windowLimit(Area desktop, Size least) {
    const auto side = [](int room, int want) {
        // The clamp comes last, so kMaxWindowSide holds even against a larger `want`.
        return std::clamp(std::max(room, want), 1, kMaxWindowSide);
    };
    return {side(desktop.width, least.width), side(desktop.height, least.height)};
}

Size withinLimit(Size size, Size limit) {
    return {std::min(size.width, limit.width), std::min(size.height, limit.height)};
}

bool surfaceHolds(Size size, int pitch, int bytesPerPixel) {
    if (size.width <= 0 || size.height <= 0 || bytesPerPixel <= 0) return false;
    if (size.width > kMaxWindowSide || size.height > kMaxWindowSide) return false;
    const std::int64_t row = static_cast<std::int64_t>(size.width) * bytesPerPixel;
    return pitch >= row &&
           static_cast<std::int64_t>(pitch) * size.height <= std::numeric_limits<int>::max();
}

Area pictureArea(Size window, Size picture) {
    const Size size = fitted(picture, window);
    // Halving drops the remainder, so an odd spare pixel goes to the right or the bottom.
    return {(std::max(window.width, 1) - size.width) / 2,
            (std::max(window.height, 1) - size.height) / 2, size.width, size.height};
}

}  // namespace kit::sdl
