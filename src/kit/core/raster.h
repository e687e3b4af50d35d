// Rasterising on a page, clipped to it. Used by the BGI operations in
// graphics.cpp and by text drawing.
#pragma once

#include <cstdint>

#include "page.h"

namespace kit::raster {

// left <= x < right, top <= y < bottom.
void fill(Page& page, int left, int top, int right, int bottom, std::uint8_t color);
// One-pixel line, both ends included.
void line(Page& page, int x0, int y0, int x1, int y1, std::uint8_t color);
// Interior of the closed polygon through n (x, y) pairs: the pixels whose
// centres lie inside (even-odd rule), plus every pixel of its edges.
void fillPolygon(Page& page, int n, const int* points, std::uint8_t color);

}  // namespace kit::raster
