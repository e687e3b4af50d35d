// In the browser and on Windows, font 9 comes from the table baked at build
// time, which always has its glyphs: nothing to fall back to, or to say.
#include "baked_glyphs.h"

namespace kit::text {

GlyphSource& glyphSource() { return baked::bakedSource(); }

void setFallback(GlyphSource&) {}

std::string fallbackNotice() { return {}; }

}  // namespace kit::text
