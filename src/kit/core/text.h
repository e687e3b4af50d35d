// Font 9: a Times-metric serif, drawn without smoothing in one colour on an
// opaque black cell. The glyphs come from the program's glyph source
// (glyph_source.h): FreeType and fontconfig on the desktop, whose faces,
// sizes and glyph bitmaps are cached, or a table baked at build time in the
// browser; either way selecting a style and drawing cost no allocation
// after the first use. Called by outtextxy and settextstyle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "page.h"

namespace kit::text {

// Loads the face on first use (and says once on stderr if it had to fall back
// from a Times-metric face). Sizes outside 1..10 are clamped.
void select(int size);

int cellHeight(int size);                      // 24, 32, 42, 53 at sizes 3..6
int advance(int size, std::string_view text);  // width of the text's cell
double averageCharWidth(int size);             // lowercase-weighted average, pixels

// The text's cell (advance x cellHeight) filled with black, then the glyphs in
// `color`, top-left of the cell at (x, y); clipped to the page.
void draw(Page& page, int x, int y, int size, std::string_view text, std::uint8_t color);

// The face in use, for diagnostics: "<family> <style> (<file>)", or "none".
std::string faceDescription();
// Where that face comes from, and why when it is not the face wanted.
std::string faceOrigin();
// True when the face in use has Times New Roman's metrics (no fallback).
bool timesMetricFace();

// How a size is drawn: the cell, the horizontal and vertical pixels per em
// the glyphs are rendered at, and the baseline's offset from the cell's top.
struct SizeMetrics {
    int cellHeight = 0;
    double averageCharWidth = 0;  // target of the lowercase-weighted average
    double ppemX = 0;
    double ppemY = 0;
    int baseline = 0;
};
SizeMetrics metrics(int size);

// The work the caches have done in this process (cacheBytes: held now), for
// tests and diagnostics. After warm-up, select() and draw() of seen glyphs
// change none of it. All zero with the baked table, which does no such work.
struct CacheStats {
    int faceLoads = 0;           // face look-ups (fontconfig + FreeType)
    int sizesPrepared = 0;       // sizes whose metrics were computed
    long glyphsRendered = 0;     // (size, character) bitmaps rendered
    std::size_t cacheBytes = 0;  // heap held by the glyph caches
};
CacheStats cacheStats();

// For tests: drops the face, every cache and the fallback, as before any
// window opened (opening one gives the fallback again); the next use looks
// the face up again, asking fontconfig for `family` instead of "Times New
// Roman". With systemFonts false the look-up sees no fonts at all. The baked
// table has nothing to drop and ignores this.
void resetForTests(const std::string& family = "Times New Roman", bool systemFonts = true);

}  // namespace kit::text
