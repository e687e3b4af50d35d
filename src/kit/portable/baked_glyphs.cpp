/*
 * Finds a character's runs in the baked table without copying: the span points into the face's own
 * run array.
 */
#include "baked_glyphs.h"

#include <algorithm>

namespace kit::text::baked {

// Size 9 clamps to 6, entry 3.
const BakedSize& BakedGlyphs::sizeOf(int size) const {
    return face_
        .sizes[static_cast<std::size_t>(std::clamp(size, kFirstSize, kLastSize) - kFirstSize)];
}

std::span<const GlyphRun> BakedGlyphs::glyph(int size, unsigned char c) {
    const BakedSize& baked = sizeOf(size);
    const auto i = static_cast<std::size_t>(index(c));
    return {face_.runs + baked.firstRun[i], face_.runs + baked.firstRun[i + 1]};
}

}  // namespace kit::text::baked
