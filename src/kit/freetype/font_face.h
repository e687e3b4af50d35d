// Finding and opening font 9's face: fontconfig picks the file, FreeType
// opens it. Internal to the FreeType glyph source (freetype_glyphs.cpp).
#pragma once

#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace kit::text::font {

// An open face and what the text module needs of its metrics, in font units.
struct Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;  // null when no face could be loaded
    std::string family;      // as fontconfig names it
    std::string style;
    std::string file;
    bool timesMetric = false;  // a Times New Roman metric-compatible family
    int unitsPerEm = 0;
    int winAscent = 0;        // OS/2 usWinAscent (hhea ascender without OS/2)
    int winDescent = 0;       // OS/2 usWinDescent (-hhea descender without OS/2)
    double averageWidth = 0;  // lowercase-weighted average advance (OS/2 v0 weights)
};

// True for the families known to share Times New Roman's metrics.
bool isTimesMetricFamily(const std::string& family);

// Asks fontconfig for `family` (regular weight, roman) and accepts the match
// if it is Times-metric; otherwise takes fontconfig's best "serif" match.
// Writes at most one line on stderr: when it had to fall back, or when no
// face at all could be opened (face stays null then). Never throws.
// systemFonts false looks in an empty font configuration (for tests of the
// no-font path).
Face open(const std::string& family, bool systemFonts = true);

// Releases the face and the FreeType library.
void close(Face& face);

// The weighted average advance of a..z and space in font units, from the
// face's horizontal metrics, with the classic OS/2 version-0 weights.
double weightedAverageAdvance(FT_Face face);

}  // namespace kit::text::font
