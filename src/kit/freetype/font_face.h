// Finding and opening font 9's face: fontconfig picks the file, FreeType
// opens it. Internal to the FreeType glyph source (freetype_glyphs.cpp).
#pragma once

#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace kit::text::font {

// An open face and what the text module needs of its metrics, in font units.
struct Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;            // null when no face could be loaded
    std::vector<unsigned char> bytes;  // the file, read whole: FreeType reads the face from it
    std::string family;                // as fontconfig names it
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
// if it is Times-metric; only when fontconfig knows no Times-metric family
// takes its best "serif" match, saying so in one line on stderr. A file that
// is gone, unreadable, no regular file (a FIFO, a directory) or damaged (it
// cannot draw every printable ASCII character) is not used: the face stays
// null and whyNot names the file and what is wrong with it, as it does when
// fontconfig has no font at all. The look-up never hangs: fontconfig itself
// may block on a FIFO among the fonts, so it runs on a thread of its own,
// given up after a few seconds (whyNot then names the FIFO it found).
// Never throws. systemFonts false looks in an empty font configuration (for
// tests of the no-font path).
Face open(const std::string& family, bool systemFonts, std::string& whyNot);

// Releases the face and the FreeType library.
void close(Face& face);

// The weighted average advance of a..z and space in font units, from the
// face's horizontal metrics, with the classic OS/2 version-0 weights.
double weightedAverageAdvance(FT_Face face);

}  // namespace kit::text::font
