// The baked table as the program's glyphs, apart from baked_glyphs.cpp: the
// glyph baker links that file and has no table yet.
#include "baked_glyphs.h"

namespace kit::text::baked {

GlyphSource& bakedSource() {
    static BakedGlyphs source(kBakedFace);
    return source;
}

}  // namespace kit::text::baked
