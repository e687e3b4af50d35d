// Font 9's glyphs from the system's fonts: fontconfig finds a Times-metric
// face (font_face.cpp), FreeType renders it. When no face can be used, the
// fallback the backend gave (the table baked at build time from the same
// face) draws the texts, so that they always show.
//
// Each size has a cell height and a target lowercase-weighted average
// character width. The glyphs are rendered at
//   ppemY = unitsPerEm * cell / (winAscent + winDescent)
//   ppemX = unitsPerEm * averageWidth / weightedAverageAdvance
// so they are stretched horizontally, as the game's texts expect. Pen
// positions come from the face's unscaled advances times the exact
// horizontal scale (FreeType may round a TrueType face's ppem to whole
// pixels for hinting; the layout doesn't follow that rounding).
//
// Glyphs are rendered monochrome once per (size, character) and kept as
// runs, so selecting a style and drawing cost no allocation after the
// first use.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "font_face.h"
#include "glyph_source.h"

#include FT_ADVANCES_H

namespace kit::text {
namespace {

constexpr int kMaxSize = 10;
constexpr char kFamily[] = "Times New Roman";

struct Glyph {
    bool rendered = false;
    std::uint32_t first = 0;  // into SizeCache::runs
    std::uint32_t count = 0;
};

struct SizeCache {
    bool ready = false;
    SizeLayout layout;
    std::array<Glyph, 256> glyphs{};
    std::vector<GlyphRun> runs;
};

class FreeTypeGlyphs final : public GlyphSource {
public:
    bool hasGlyphs() override {
        ensureLoaded();
        return face_.face != nullptr;
    }

    int advanceUnits(unsigned char c) override {
        ensureLoaded();
        return advanceUnits_[c];
    }

    double averageWidthUnits() override {
        ensureLoaded();
        return face_.face ? face_.averageWidth : 1.0;
    }

    const SizeLayout& layout(int size) override { return ensureSize(size).layout; }

    std::span<const GlyphRun> glyph(int size, unsigned char c) override {
        SizeCache& sc = ensureSize(size);
        if (!sc.glyphs[c].rendered) render(size, sc, c);
        const Glyph& g = sc.glyphs[c];
        return {sc.runs.data() + g.first, g.count};
    }

    std::string description() override {
        ensureLoaded();
        if (!face_.face) return "none";
        return face_.family + " " + face_.style + " (" + face_.file + ")";
    }

    std::string origin() override {
        ensureLoaded();
        if (!face_.face)
            return "no system font: fontconfig found none for \"" + family_ + "\" or \"serif\"";
        if (face_.timesMetric) return "fontconfig's match for \"" + family_ + "\"";
        return "fontconfig's \"serif\": no Times-metric font is installed (Liberation Serif is "
               "one)";
    }

    bool timesMetric() override {
        ensureLoaded();
        return face_.face && face_.timesMetric;
    }

    CacheStats stats() override {
        CacheStats stats = stats_;
        stats.cacheBytes = 0;
        for (const SizeCache& sc : sizes_)
            stats.cacheBytes += sc.runs.capacity() * sizeof(GlyphRun);
        return stats;
    }

    void reset(const std::string& family, bool systemFonts) override {
        font::close(face_);
        const CacheStats kept = stats_;
        *this = FreeTypeGlyphs{};
        stats_ = kept;
        family_ = family;
        systemFonts_ = systemFonts;
    }

    // Why the last look-up found no face to use, once: true the first time
    // it is asked after that look-up.
    bool takeWhyNot(std::string& why) {
        ensureLoaded();
        if (face_.face || whyNotTaken_) return false;
        whyNotTaken_ = true;
        why = whyNot_;
        return true;
    }

private:
    void ensureLoaded() {
        if (loaded_) return;
        loaded_ = true;
        ++stats_.faceLoads;
        face_ = font::open(family_, systemFonts_, whyNot_);
        for (int c = 0; c < 256; ++c) {
            if (face_.face) {
                // Bytes are taken as Latin-1; the game's texts are ASCII.
                glyphIndex_[c] = FT_Get_Char_Index(face_.face, static_cast<FT_ULong>(c));
                FT_Fixed units = 0;
                FT_Get_Advance(face_.face, glyphIndex_[c], FT_LOAD_NO_SCALE, &units);
                advanceUnits_[c] = static_cast<int>(units);
            } else {
                glyphIndex_[c] = 0;
                advanceUnits_[c] = 1;
            }
        }
    }

    SizeCache& ensureSize(int size) {
        ensureLoaded();
        SizeCache& sc = sizes_[size];
        if (sc.ready) return sc;
        sc.ready = true;
        ++stats_.sizesPrepared;
        SizeMetrics& m = sc.layout.metrics;
        m = targetMetrics(size);
        if (face_.face) {
            const font::Face& f = face_;
            const double vertical = f.winAscent + f.winDescent;
            m.ppemY = f.unitsPerEm * m.cellHeight / vertical;
            m.ppemX = f.unitsPerEm * m.averageCharWidth / f.averageWidth;
            m.baseline = static_cast<int>(std::lround(f.winAscent * m.cellHeight / vertical));
            sc.layout.scaleX = m.averageCharWidth / f.averageWidth;
        } else {
            // No face: every character one average width wide, nothing drawn.
            sc.layout.scaleX = m.averageCharWidth;
        }
        return sc;
    }

    // Appends the glyph's bitmap as runs. Monochrome only: pages hold palette
    // indices, there is nothing to blend with.
    void render(int size, SizeCache& sc, unsigned char c) {
        Glyph& g = sc.glyphs[c];
        g.rendered = true;
        g.first = static_cast<std::uint32_t>(sc.runs.size());
        g.count = 0;
        ++stats_.glyphsRendered;
        FT_Face face = face_.face;
        if (!face) return;

        if (ftSize_ != size) {
            const auto w = static_cast<FT_F26Dot6>(std::lround(sc.layout.metrics.ppemX * 64));
            const auto h = static_cast<FT_F26Dot6>(std::lround(sc.layout.metrics.ppemY * 64));
            if (FT_Set_Char_Size(face, std::max<FT_F26Dot6>(w, 1), std::max<FT_F26Dot6>(h, 1), 72,
                                 72) != 0) {
                ftSize_ = 0;
                return;
            }
            ftSize_ = size;
        }
        if (FT_Load_Glyph(face, glyphIndex_[c], FT_LOAD_TARGET_MONO) != 0) return;
        FT_GlyphSlot slot = face->glyph;
        if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
            FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0)
            return;

        const FT_Bitmap& bm = slot->bitmap;
        const bool mono = bm.pixel_mode == FT_PIXEL_MODE_MONO;
        if (!mono && bm.pixel_mode != FT_PIXEL_MODE_GRAY) return;
        auto ink = [&](const unsigned char* row, unsigned col) {
            return mono ? ((row[col >> 3] >> (7 - (col & 7))) & 1) != 0 : row[col] >= 128;
        };
        for (unsigned r = 0; r < bm.rows; ++r) {
            const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(r) * bm.pitch;
            const int dy = static_cast<int>(r) - slot->bitmap_top;
            unsigned col = 0;
            while (col < bm.width) {
                if (!ink(row, col)) {
                    ++col;
                    continue;
                }
                const unsigned start = col;
                while (col < bm.width && ink(row, col)) ++col;
                sc.runs.push_back(
                    GlyphRun{static_cast<std::int16_t>(dy),
                             static_cast<std::int16_t>(slot->bitmap_left + static_cast<int>(start)),
                             static_cast<std::int16_t>(slot->bitmap_left + static_cast<int>(col))});
            }
        }
        g.count = static_cast<std::uint32_t>(sc.runs.size()) - g.first;
    }

    bool loaded_ = false;
    std::string whyNot_;
    bool whyNotTaken_ = false;
    std::string family_ = kFamily;
    bool systemFonts_ = true;
    font::Face face_;
    std::array<FT_UInt, 256> glyphIndex_{};
    std::array<int, 256> advanceUnits_{};  // font units; 1 each without a face
    std::array<SizeCache, kMaxSize + 1> sizes_{};
    int ftSize_ = 0;  // the size the FreeType face is set to, 0 none
    CacheStats stats_;
};

// The system's face while there is one, else the fallback.
class DesktopGlyphs final : public GlyphSource {
public:
    bool hasGlyphs() override { return active().hasGlyphs(); }
    int advanceUnits(unsigned char c) override { return active().advanceUnits(c); }
    double averageWidthUnits() override { return active().averageWidthUnits(); }
    const SizeLayout& layout(int size) override { return active().layout(size); }
    std::span<const GlyphRun> glyph(int size, unsigned char c) override {
        return active().glyph(size, c);
    }
    std::string description() override { return active().description(); }
    std::string origin() override {
        if (&active() != &system_)
            return "the table built into the game, as there is " + system_.origin();
        if (!system_.hasGlyphs()) return system_.origin() + ", so texts are drawn as empty cells";
        return system_.origin();
    }
    bool timesMetric() override { return active().timesMetric(); }
    CacheStats stats() override { return system_.stats(); }
    void reset(const std::string& family, bool systemFonts) override {
        system_.reset(family, systemFonts);
        fallback_ = nullptr;
        notice_.clear();
    }

    void setFallback(GlyphSource& fallback) { fallback_ = &fallback; }
    const std::string& notice() const { return notice_; }

private:
    GlyphSource& active() {
        std::string why;
        if (system_.takeWhyNot(why)) {
            notice_ =
                why + (fallback_ ? "; the texts are drawn with the game's own copy of its face"
                                 : "; texts are drawn as empty cells");
            std::fprintf(stderr, "snake: %s\n", notice_.c_str());
        }
        if (fallback_ && !system_.hasGlyphs()) return *fallback_;
        return system_;
    }

    FreeTypeGlyphs system_;
    GlyphSource* fallback_ = nullptr;
    std::string notice_;
};

DesktopGlyphs& desktopGlyphs() {
    // Lives for the whole program: the faces stay open until the process ends.
    static DesktopGlyphs* source = new DesktopGlyphs;
    return *source;
}

}  // namespace

GlyphSource& glyphSource() { return desktopGlyphs(); }

void setFallback(GlyphSource& fallback) { desktopGlyphs().setFallback(fallback); }

std::string fallbackNotice() { return desktopGlyphs().notice(); }

}  // namespace kit::text
