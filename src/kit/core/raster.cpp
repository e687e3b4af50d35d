#include "raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kit::raster {

void fill(Page& page, int left, int top, int right, int bottom, std::uint8_t color) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, page.width);
    bottom = std::min(bottom, page.height);
    if (left >= right || top >= bottom) return;
    for (int y = top; y < bottom; ++y)
        std::memset(page.row(y) + left, color, static_cast<std::size_t>(right - left));
}

void line(Page& page, int x0, int y0, int x1, int y1, std::uint8_t color) {
    if (y0 == y1) {  // rows are most of what the game draws: one clipped memset
        fill(page, std::min(x0, x1), y0, std::max(x0, x1) + 1, y0 + 1, color);
        return;
    }
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        if (page.contains(x0, y0)) page.row(y0)[x0] = color;
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void fillPolygon(Page& page, int n, const int* points, std::uint8_t color) {
    if (n < 1) return;
    int minY = points[1];
    int maxY = points[1];
    for (int i = 1; i < n; ++i) {
        minY = std::min(minY, points[2 * i + 1]);
        maxY = std::max(maxY, points[2 * i + 1]);
    }
    minY = std::max(minY, 0);
    maxY = std::min(maxY, page.height - 1);

    static thread_local std::vector<double> crossings;
    for (int y = minY; y <= maxY; ++y) {
        const double yc = y + 0.5;
        crossings.clear();
        for (int i = 0; i < n; ++i) {
            const int* a = points + 2 * i;
            const int* b = points + 2 * ((i + 1) % n);
            if (a[1] == b[1]) continue;
            const double lo = std::min(a[1], b[1]);
            const double hi = std::max(a[1], b[1]);
            if (yc < lo || yc >= hi) continue;
            crossings.push_back(a[0] + (yc - a[1]) * (b[0] - a[0]) / (b[1] - a[1]));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            // Pixels whose centres lie in [from, to).
            const int from = static_cast<int>(std::ceil(crossings[k] - 0.5));
            const int to = static_cast<int>(std::ceil(crossings[k + 1] - 0.5));
            fill(page, from, y, to, y + 1, color);
        }
    }
    for (int i = 0; i < n; ++i) {
        const int* a = points + 2 * i;
        const int* b = points + 2 * ((i + 1) % n);
        line(page, a[0], a[1], b[0], b[1], color);
    }
}

}  // namespace kit::raster
