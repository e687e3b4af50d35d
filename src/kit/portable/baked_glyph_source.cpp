// In the browser and on Windows, font 9 comes from the table baked at build
// time.
#include "baked_glyphs.h"

namespace kit::text {

GlyphSource& glyphSource() {
    static baked::BakedGlyphs source(baked::kBakedFace);
    return source;
}

}  // namespace kit::text
