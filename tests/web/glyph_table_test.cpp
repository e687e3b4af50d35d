// The baked table serves exactly what the desktop's FreeType source does:
// the same metrics and scale, the same advance and ink for every glyph at
// every size the game draws, so the browser's texts are the desktop's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "baked_glyphs.h"
#include "glyph_source.h"

namespace {

namespace text = kit::text;
namespace baked = kit::text::baked;

TEST(BakedGlyphs, EqualTheDesktopGlyphsAtEverySizeAndCharacter) {
    text::GlyphSource& desktop = text::glyphSource();
    baked::BakedGlyphs table(baked::kBakedFace);
    ASSERT_TRUE(desktop.timesMetric()) << desktop.description();

    EXPECT_EQ(table.description(), desktop.description());
    EXPECT_EQ(table.averageWidthUnits(), desktop.averageWidthUnits());
    for (int size = baked::kFirstSize; size <= baked::kLastSize; ++size) {
        SCOPED_TRACE("size " + std::to_string(size));
        const text::SizeLayout& want = desktop.layout(size);
        const text::SizeLayout& got = table.layout(size);
        EXPECT_EQ(got.metrics.cellHeight, want.metrics.cellHeight);
        EXPECT_EQ(got.metrics.baseline, want.metrics.baseline);
        EXPECT_EQ(got.metrics.averageCharWidth, want.metrics.averageCharWidth);
        EXPECT_EQ(got.metrics.ppemX, want.metrics.ppemX);
        EXPECT_EQ(got.metrics.ppemY, want.metrics.ppemY);
        EXPECT_EQ(got.scaleX, want.scaleX);  // bit for bit: pen positions round from it
        for (int c = baked::kFirstChar; c <= baked::kLastChar; ++c) {
            const auto ch = static_cast<unsigned char>(c);
            EXPECT_EQ(table.advanceUnits(ch), desktop.advanceUnits(ch))
                << "'" << static_cast<char>(c) << "'";
            const auto wanted = desktop.glyph(size, ch);
            const auto baked = table.glyph(size, ch);
            EXPECT_EQ(std::vector(baked.begin(), baked.end()),
                      std::vector(wanted.begin(), wanted.end()))
                << "'" << static_cast<char>(c) << "'";
        }
    }
}

TEST(BakedGlyphs, OtherBytesAreSpacesAndOtherSizesTheNearestBaked) {
    baked::BakedGlyphs table(baked::kBakedFace);
    for (unsigned char c : {0, 10, 31, 127, 200, 255}) {
        EXPECT_EQ(table.advanceUnits(c), table.advanceUnits(' ')) << int{c};
        EXPECT_TRUE(table.glyph(4, c).empty()) << int{c};
    }
    EXPECT_EQ(table.layout(1).scaleX, table.layout(3).scaleX);
    EXPECT_EQ(table.layout(10).scaleX, table.layout(6).scaleX);
    EXPECT_EQ(table.glyph(2, 'A').data(), table.glyph(3, 'A').data());
    EXPECT_FALSE(table.glyph(6, 'A').empty());
}

}  // namespace
