// Font 9: a Times-metric serif through FreeType and fontconfig, drawn
// without smoothing in one colour on an opaque black cell. Faces, sizes and
// glyph bitmaps are cached, so selecting a style and drawing cost no
// allocation after the first use. Called by outtextxy and settextstyle.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "page.h"

namespace kit::text {

// Loads the face on first use (and says once on stderr if it had to fall back
// from a Times-metric face). Sizes outside 1..10 are clamped.
void select(int size);

int cellHeight(int size);                            // 24, 32, 42, 53 at sizes 3..6
int advance(int size, std::string_view text);        // width of the text's cell
double averageCharWidth(int size);                   // lowercase-weighted average, pixels

// The text's cell (advance x cellHeight) filled with black, then the glyphs in
// `color`, top-left of the cell at (x, y); clipped to the page.
void draw(Page& page, int x, int y, int size, std::string_view text, std::uint8_t color);

// The face in use, for diagnostics.
std::string faceDescription();

}  // namespace kit::text
