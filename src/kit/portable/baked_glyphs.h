// Font 9 as a table baked at build time, for the platforms without FreeType
// and fontconfig (the browser, Windows), and for the Linux desktop whose
// font is missing or damaged. tools/bake_glyphs.cpp runs the
// Linux desktop's glyph source over sizes 3..6 and printable ASCII (all the
// game draws) and writes the table; BakedGlyphs serves it through the same
// interface, so their texts are the Linux desktop's, pixel for pixel.
#pragma once

#include <array>
#include <cstdint>

#include "glyph_source.h"

namespace kit::text::baked {

constexpr int kFirstChar = 32;  // ' '
constexpr int kLastChar = 126;  // '~'
constexpr int kChars = kLastChar - kFirstChar + 1;
constexpr int kFirstSize = 3;
constexpr int kLastSize = 6;
constexpr int kSizes = kLastSize - kFirstSize + 1;

struct BakedSize {
    SizeLayout layout;
    // Character c's runs are runs[firstRun[c - kFirstChar] .. firstRun[c - kFirstChar + 1]).
    std::array<std::uint32_t, kChars + 1> firstRun;
};

struct BakedFace {
    const char* description;  // the desktop face's, as faceDescription() gave it
    bool timesMetric;
    double averageWidthUnits;
    std::array<int, kChars> advanceUnits;
    std::array<BakedSize, kSizes> sizes;
    const GlyphRun* runs;  // every size's runs, one size after the other
};

// The table (baked_glyph_table.cpp, generated in the build folder).
extern const BakedFace kBakedFace;

// The table as a glyph source: the browser's and Windows' font 9, and the
// Linux desktop's when the system's font cannot be used (baked_source.cpp).
GlyphSource& bakedSource();

// Serves a baked face. Bytes outside printable ASCII are drawn as spaces;
// sizes outside 3..6 as the nearest baked size. Nothing is rendered or
// cached at run time, so its stats stay zero and reset has nothing to drop.
class BakedGlyphs final : public GlyphSource {
public:
    explicit BakedGlyphs(const BakedFace& face) : face_(face) {}

    bool hasGlyphs() override { return true; }
    int advanceUnits(unsigned char c) override { return face_.advanceUnits[index(c)]; }
    double averageWidthUnits() override { return face_.averageWidthUnits; }
    const SizeLayout& layout(int size) override { return sizeOf(size).layout; }
    std::span<const GlyphRun> glyph(int size, unsigned char c) override;
    std::string description() override { return face_.description; }
    std::string origin() override {
        return "the table built into the game, baked from the Linux desktop's face: this "
               "platform has no fontconfig";
    }
    bool timesMetric() override { return face_.timesMetric; }
    CacheStats stats() override { return {}; }
    void reset(const std::string&, bool) override {}

private:
    static int index(unsigned char c) {
        return c >= kFirstChar && c <= kLastChar ? c - kFirstChar : 0;
    }
    const BakedSize& sizeOf(int size) const;

    const BakedFace& face_;
};

}  // namespace kit::text::baked
