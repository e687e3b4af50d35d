#include "desktop/icon_art.h"

#include <cstdio>
#include <stdexcept>

#include "graphics.h"

namespace desktop {

namespace {

struct Cell {
    int col, row;
};

// A filled rectangle in pixels: left <= x < right, top <= y < bottom.
struct Rect {
    int left, top, right, bottom;
    unsigned char color;
};

constexpr int kWall = 1;  // frame thickness in cells
constexpr unsigned char kFieldColor = BLACK;
constexpr unsigned char kWallColor = CYAN;  // as the playfield's walls
constexpr unsigned char kCellColor = RED;   // as the snake and the food
constexpr int kSmallUnit = 4;               // cells narrower than this, in pixels, are small
constexpr unsigned char kSmallCellColor = LIGHTRED;

// Tail first. The snake has just turned right, towards the food.
constexpr Cell kSnake[] = {{1, 5}, {2, 5}, {3, 5}, {3, 4}, {3, 3}, {4, 3}};
constexpr Cell kFood = {6, 3};

constexpr int kSvgSize = 256;

// The picture as rectangles in drawing order, for a size by size icon.
std::vector<Rect> iconRects(int size) {
    if (size <= 0 || size % kIconGrid != 0)
        throw std::invalid_argument("icon size must be a multiple of the grid");
    const int unit = size / kIconGrid;
    // Cells in the game tile without a seam; the icon leaves a thin black seam
    // on the right and bottom of each cell so the snake reads as cells. At
    // the taskbar's and the title bar's sizes (16 and 24 pixels) a cell is
    // two or three pixels: a seam would leave a dotted trail of one or two
    // dark-red pixels that the eye loses on black, so there the snake is one
    // unbroken band, in the bright red that stands out on black.
    const bool small = unit < kSmallUnit;
    const int seam = small ? 0 : (unit / 8 > 0 ? unit / 8 : 1);
    const unsigned char cellColor = small ? kSmallCellColor : kCellColor;
    const auto cellRect = [&](Cell cell) {
        return Rect{cell.col * unit, cell.row * unit, (cell.col + 1) * unit - seam,
                    (cell.row + 1) * unit - seam, cellColor};
    };
    const int inner = kWall * unit;
    std::vector<Rect> rects = {{0, 0, size, size, kWallColor},
                               {inner, inner, size - inner, size - inner, kFieldColor}};
    for (Cell cell : kSnake) rects.push_back(cellRect(cell));
    rects.push_back(cellRect(kFood));
    return rects;
}

}  // namespace

std::vector<unsigned char> drawIcon(int size) {
    const std::vector<Rect> rects = iconRects(size);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * size);
    for (const Rect& r : rects)
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                pixels[static_cast<std::size_t>(y) * size + x] = r.color;
    return pixels;
}

std::string iconSvg() {
    char line[200];
    std::snprintf(
        line, sizeof line,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\""
        " shape-rendering=\"crispEdges\">\n",
        kSvgSize, kSvgSize, kSvgSize, kSvgSize);
    std::string svg = line;
    for (const Rect& r : iconRects(kSvgSize)) {
        unsigned char rgb[3];
        colorrgb(r.color, rgb);
        std::snprintf(
            line, sizeof line,
            "  <rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"#%02x%02x%02x\"/>\n",
            r.left, r.top, r.right - r.left, r.bottom - r.top, rgb[0], rgb[1], rgb[2]);
        svg += line;
    }
    svg += "</svg>\n";
    return svg;
}

std::vector<unsigned char> toRgba(const std::vector<unsigned char>& colours) {
    std::vector<unsigned char> rgba;
    rgba.reserve(colours.size() * 4);
    for (unsigned char color : colours) {
        unsigned char rgb[3];
        colorrgb(color, rgb);
        rgba.insert(rgba.end(), {rgb[0], rgb[1], rgb[2], 255});
    }
    return rgba;
}

}  // namespace desktop
