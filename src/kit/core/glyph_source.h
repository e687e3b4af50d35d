// Where font 9's glyphs come from. text.cpp lays texts out and draws them;
// a glyph source supplies the face's advances, each size's metrics and each
// glyph's ink. Exactly one source is linked into a program: FreeType with
// fontconfig on the Linux desktop (freetype/, with the baked table in place
// of a font it cannot use), the table baked at build time in the browser and
// on Windows (portable/).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "text.h"

namespace kit::text {

// Ink of one glyph row: pixels [x0, x1) of row dy, both relative to the pen
// origin on the baseline (dy < 0 above it).
struct GlyphRun {
    std::int16_t dy;
    std::int16_t x0;
    std::int16_t x1;
    bool operator==(const GlyphRun&) const = default;
};

// How one size is laid out: its metrics, and the pen's pixels per font unit
// of advance.
struct SizeLayout {
    SizeMetrics metrics;
    double scaleX = 0;
};

class GlyphSource {
public:
    virtual ~GlyphSource() = default;

    // Called by text.cpp; a source loads its face on first use. Sizes are
    // within 1..10.

    // False when there is no face: texts are then their black cells alone.
    virtual bool hasGlyphs() = 0;
    // The advance of a byte's glyph, in font units (1 each without a face).
    virtual int advanceUnits(unsigned char c) = 0;
    // The lowercase-weighted average advance, in font units (1 without a face).
    virtual double averageWidthUnits() = 0;
    virtual const SizeLayout& layout(int size) = 0;
    // The ink of a byte's glyph at a size; valid until the next reset.
    virtual std::span<const GlyphRun> glyph(int size, unsigned char c) = 0;

    virtual std::string description() = 0;  // "<family> <style> (<file>)", or "none"
    // Where the face comes from and, when it is not the face wanted, why.
    virtual std::string origin() = 0;
    virtual bool timesMetric() = 0;
    virtual CacheStats stats() = 0;
    // Drops the face, every cache and the fallback (see resetForTests in text.h).
    virtual void reset(const std::string& family, bool systemFonts) = 0;
};

// The program's glyph source, defined by the one source linked in.
GlyphSource& glyphSource();

// The glyphs drawn in place of the source's own when it has no face (the
// system's font missing, unreadable or damaged): the desktop's backends give
// the table baked at build time when they open the window. A source that
// always has its glyphs (the baked table itself) ignores it.
void setFallback(GlyphSource& fallback);

// One line saying that the system's font could not be used and why, once
// that is known; empty while it is not, or when the font is in use. The
// message window adds it to what it shows, for a game with no console.
std::string fallbackNotice();

// The cell height and target average character width of a size (1..10):
// fixed for the game's sizes 3..6, fitted for the others. For sources.
SizeMetrics targetMetrics(int size);

}  // namespace kit::text
