#include "raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kit::raster {

namespace {

// The page's log is kept by the public operations below, one entry each;
// these do the painting.

// A polygon's entry, built in one buffer kept between calls: the kit draws
// from one thread only, as the game runs on one.
std::vector<int>& polygonWords() {
    static std::vector<int> words;
    return words;
}

// Clipped to the page; false when nothing of it is left.
bool clip(const Page& page, Box& box) {
    box.left = std::max(box.left, 0);
    box.top = std::max(box.top, 0);
    box.right = std::min(box.right, page.width);
    box.bottom = std::min(box.bottom, page.height);
    return box.left < box.right && box.top < box.bottom;
}

void paint(Page& page, int left, int top, int right, int bottom, std::uint8_t color) {
    Box box{left, top, right, bottom};
    if (!clip(page, box)) return;
    if (box.right - box.left < 8) {
        // A column or a few (a frame's side, cleared again): pixel by pixel
        // down each, cheaper than a call to fill a few bytes in every row.
        for (int x = box.left; x < box.right; ++x)
            for (int y = box.top; y < box.bottom; ++y) page.row(y)[x] = color;
        return;
    }
    for (int y = box.top; y < box.bottom; ++y)
        std::memset(page.row(y) + box.left, color, static_cast<std::size_t>(box.right - box.left));
}

void plot(Page& page, int x0, int y0, int x1, int y1, std::uint8_t color) {
    if (y0 == y1) {  // rows are most of what the game draws: one clipped memset
        paint(page, std::min(x0, x1), y0, std::max(x0, x1) + 1, y0 + 1, color);
        return;
    }
    if (x0 == x1) {  // columns, the menus' frames: one clipped pass down
        paint(page, x0, std::min(y0, y1), x0 + 1, std::max(y0, y1) + 1, color);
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

// The whole page in one colour: where the log knows that the page holds
// that colour already outside the boxes of what was drawn since (a page
// cleared again, as the game clears it in every frame), only those boxes,
// unless they add up to more than the page.
void paintWhole(Page& page, std::uint8_t color) {
    const DrawLog& log = page.log;
    std::int64_t area = 0;
    const std::int64_t pageArea = static_cast<std::int64_t>(page.width) * page.height;
    bool boxesOnly = log.restIs(color);
    for (std::size_t i = 0; boxesOnly && i < log.size(); ++i) {
        const Box& b = log.box(i);
        area += static_cast<std::int64_t>(b.right - b.left) * (b.bottom - b.top);
        boxesOnly = area < pageArea;
    }
    if (boxesOnly) {
        for (std::size_t i = 0; i < log.size(); ++i) {
            const Box& b = log.box(i);
            paint(page, b.left, b.top, b.right, b.bottom, color);
        }
    } else {
        paint(page, 0, 0, page.width, page.height, color);
    }
    page.log.paintedWhole(color);
}

}  // namespace

void fill(Page& page, int left, int top, int right, int bottom, std::uint8_t color) {
    Box box{left, top, right, bottom};
    if (!clip(page, box)) return;
    if (box == Box{0, 0, page.width, page.height}) {
        paintWhole(page, color);
        return;
    }
    const int what[] = {kDrawFill, box.left, box.top, box.right, box.bottom, color};
    page.log.add(box, what);
    paint(page, left, top, right, bottom, color);
}

void line(Page& page, int x0, int y0, int x1, int y1, std::uint8_t color) {
    Box box{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1};
    if (!clip(page, box)) return;
    const int what[] = {kDrawLine, x0, y0, x1, y1, color};
    page.log.add(box, what);
    plot(page, x0, y0, x1, y1, color);
}

void fillPolygon(Page& page, int n, const int* points, std::uint8_t color) {
    if (n < 1) return;
    Box box{points[0], points[1], points[0] + 1, points[1] + 1};
    for (int i = 1; i < n; ++i) {
        box.left = std::min(box.left, points[2 * i]);
        box.top = std::min(box.top, points[2 * i + 1]);
        box.right = std::max(box.right, points[2 * i] + 1);
        box.bottom = std::max(box.bottom, points[2 * i + 1] + 1);
    }
    if (!clip(page, box)) return;
    std::vector<int>& what = polygonWords();
    what.assign({kDrawPolygon, color, n});
    what.insert(what.end(), points, points + 2 * n);
    page.log.add(box, what);
    int minY = points[1];
    int maxY = points[1];
    for (int i = 1; i < n; ++i) {
        minY = std::min(minY, points[2 * i + 1]);
        maxY = std::max(maxY, points[2 * i + 1]);
    }
    minY = std::max(minY, 0);
    maxY = std::min(maxY, page.height - 1);

    // Kept between calls so that a frame's polygons allocate nothing; the
    // kit draws from one thread only, as the game runs on one.
    static std::vector<double> crossings;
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
            paint(page, from, y, to, y + 1, color);
        }
    }
    for (int i = 0; i < n; ++i) {
        const int* a = points + 2 * i;
        const int* b = points + 2 * ((i + 1) % n);
        plot(page, a[0], a[1], b[0], b[1], color);
    }
}

}  // namespace kit::raster
