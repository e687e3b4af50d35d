// Font 9 over FreeType: sizes, the glyph caches and drawing. Finding and
// opening the face is font_face.cpp's.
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
// horizontal runs relative to the pen origin on the baseline; drawing is a
// clipped memset per run.

#include "text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "font_face.h"

#include FT_ADVANCES_H

namespace kit::text {
namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 10;
constexpr char kFamily[] = "Times New Roman";

int clampSize(int size) { return std::clamp(size, kMinSize, kMaxSize); }

// Cell heights and average widths per size: fixed for the game's sizes 3..6;
// the others from a least-squares power-law fit (value = a * size^p) of those
// four, which runs smoothly through them and towards zero at size 0.
struct SizeTable {
    std::array<int, kMaxSize + 1> cell{};
    std::array<double, kMaxSize + 1> width{};
};

const SizeTable& sizeTable() {
    static const SizeTable table = [] {
        constexpr std::array<int, 4> kSizes = {3, 4, 5, 6};
        constexpr std::array<int, 4> kCells = {24, 32, 42, 53};
        constexpr std::array<int, 4> kWidths = {14, 19, 25, 31};
        auto fit = [&](const std::array<int, 4>& values) {
            double sx = 0, sy = 0, sxx = 0, sxy = 0;
            for (int i = 0; i < 4; ++i) {
                const double lx = std::log(kSizes[i]);
                const double ly = std::log(values[i]);
                sx += lx;
                sy += ly;
                sxx += lx * lx;
                sxy += lx * ly;
            }
            const double p = (4 * sxy - sx * sy) / (4 * sxx - sx * sx);
            const double a = (sy - p * sx) / 4;
            return std::array<double, 2>{a, p};
        };
        const auto cellFit = fit(kCells);
        const auto widthFit = fit(kWidths);
        SizeTable t;
        for (int s = kMinSize; s <= kMaxSize; ++s) {
            const double ls = std::log(s);
            t.cell[s] = static_cast<int>(std::lround(std::exp(cellFit[0] + cellFit[1] * ls)));
            t.width[s] = static_cast<double>(std::lround(std::exp(widthFit[0] + widthFit[1] * ls)));
        }
        for (int i = 0; i < 4; ++i) {
            t.cell[kSizes[i]] = kCells[i];
            t.width[kSizes[i]] = kWidths[i];
        }
        return t;
    }();
    return table;
}

// Ink of one glyph row: pixels [x0, x1) of row `dy`, both relative to the pen
// origin on the baseline (dy < 0 above it).
struct Run {
    std::int16_t dy;
    std::int16_t x0;
    std::int16_t x1;
};

struct Glyph {
    bool rendered = false;
    std::uint32_t first = 0;  // into SizeCache::runs
    std::uint32_t count = 0;
};

struct SizeCache {
    bool ready = false;
    SizeMetrics metrics;
    double scaleX = 0;  // pen pixels per font unit of advance
    std::array<Glyph, 256> glyphs{};
    std::vector<Run> runs;
};

struct State {
    bool loaded = false;
    std::string family = kFamily;
    bool systemFonts = true;
    font::Face face;
    std::array<FT_UInt, 256> glyphIndex{};
    std::array<int, 256> advanceUnits{};  // font units; 1 each without a face
    std::array<SizeCache, kMaxSize + 1> sizes{};
    int ftSize = 0;  // the size the FreeType face is set to, 0 none
    CacheStats stats;
};

std::mutex& lock() {
    static std::mutex m;
    return m;
}

// Lives for the whole program: nothing to tear down at exit, when the kit's
// window thread might still be about.
State& state() {
    static State* s = new State;
    return *s;
}

void ensureLoaded(State& s) {
    if (s.loaded) return;
    s.loaded = true;
    ++s.stats.faceLoads;
    s.face = font::open(s.family, s.systemFonts);
    for (int c = 0; c < 256; ++c) {
        if (s.face.face) {
            // Bytes are taken as Latin-1; the game's texts are ASCII.
            s.glyphIndex[c] = FT_Get_Char_Index(s.face.face, static_cast<FT_ULong>(c));
            FT_Fixed units = 0;
            FT_Get_Advance(s.face.face, s.glyphIndex[c], FT_LOAD_NO_SCALE, &units);
            s.advanceUnits[c] = static_cast<int>(units);
        } else {
            s.glyphIndex[c] = 0;
            s.advanceUnits[c] = 1;
        }
    }
}

SizeCache& ensureSize(State& s, int size) {
    SizeCache& sc = s.sizes[size];
    if (sc.ready) return sc;
    sc.ready = true;
    ++s.stats.sizesPrepared;
    const SizeTable& table = sizeTable();
    SizeMetrics& m = sc.metrics;
    m.cellHeight = table.cell[size];
    m.averageCharWidth = table.width[size];
    if (s.face.face) {
        const font::Face& f = s.face;
        const double vertical = f.winAscent + f.winDescent;
        m.ppemY = f.unitsPerEm * m.cellHeight / vertical;
        m.ppemX = f.unitsPerEm * m.averageCharWidth / f.averageWidth;
        m.baseline = static_cast<int>(std::lround(f.winAscent * m.cellHeight / vertical));
        sc.scaleX = m.averageCharWidth / f.averageWidth;
    } else {
        // No face: every character one average width wide, nothing drawn.
        sc.scaleX = m.averageCharWidth;
    }
    return sc;
}

// Appends the glyph's bitmap as runs. Monochrome only: pages hold palette
// indices, there is nothing to blend with.
void renderGlyph(State& s, int size, SizeCache& sc, unsigned char c) {
    Glyph& g = sc.glyphs[c];
    g.rendered = true;
    g.first = static_cast<std::uint32_t>(sc.runs.size());
    g.count = 0;
    ++s.stats.glyphsRendered;
    FT_Face face = s.face.face;
    if (!face) return;

    if (s.ftSize != size) {
        const auto w = static_cast<FT_F26Dot6>(std::lround(sc.metrics.ppemX * 64));
        const auto h = static_cast<FT_F26Dot6>(std::lround(sc.metrics.ppemY * 64));
        if (FT_Set_Char_Size(face, std::max<FT_F26Dot6>(w, 1), std::max<FT_F26Dot6>(h, 1), 72, 72) != 0) {
            s.ftSize = 0;
            return;
        }
        s.ftSize = size;
    }
    if (FT_Load_Glyph(face, s.glyphIndex[c], FT_LOAD_TARGET_MONO) != 0) return;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return;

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
            sc.runs.push_back(Run{static_cast<std::int16_t>(dy),
                                  static_cast<std::int16_t>(slot->bitmap_left + static_cast<int>(start)),
                                  static_cast<std::int16_t>(slot->bitmap_left + static_cast<int>(col))});
        }
    }
    g.count = static_cast<std::uint32_t>(sc.runs.size()) - g.first;
}

const Glyph& ensureGlyph(State& s, int size, SizeCache& sc, unsigned char c) {
    if (!sc.glyphs[c].rendered) renderGlyph(s, size, sc, c);
    return sc.glyphs[c];
}

long long unitsOf(const State& s, std::string_view text) {
    long long units = 0;
    for (char ch : text) units += s.advanceUnits[static_cast<unsigned char>(ch)];
    return units;
}

int advanceLocked(State& s, const SizeCache& sc, std::string_view text) {
    return static_cast<int>(std::llround(static_cast<double>(unitsOf(s, text)) * sc.scaleX));
}

}  // namespace

void select(int size) {
    std::lock_guard guard(lock());
    State& s = state();
    ensureLoaded(s);
    ensureSize(s, clampSize(size));
}

int cellHeight(int size) { return sizeTable().cell[clampSize(size)]; }

int advance(int size, std::string_view text) {
    std::lock_guard guard(lock());
    State& s = state();
    ensureLoaded(s);
    return advanceLocked(s, ensureSize(s, clampSize(size)), text);
}

double averageCharWidth(int size) {
    std::lock_guard guard(lock());
    State& s = state();
    ensureLoaded(s);
    const SizeCache& sc = ensureSize(s, clampSize(size));
    return s.face.face ? s.face.averageWidth * sc.scaleX : sc.scaleX;
}

void draw(Page& page, int x, int y, int size, std::string_view text, std::uint8_t color) {
    std::lock_guard guard(lock());
    State& s = state();
    ensureLoaded(s);
    size = clampSize(size);
    SizeCache& sc = ensureSize(s, size);

    // The cell, clipped to the page (64-bit: x + advance may pass INT_MAX).
    if (page.width <= 0 || page.height <= 0 ||
        page.pixels.size() < static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height))
        return;
    const long long left = x;
    const long long top = y;
    const long long right = left + advanceLocked(s, sc, text);
    const long long bottom = top + sc.metrics.cellHeight;
    const int clipLeft = static_cast<int>(std::max<long long>(left, 0));
    const int clipTop = static_cast<int>(std::max<long long>(top, 0));
    const int clipRight = static_cast<int>(std::min<long long>(right, page.width));
    const int clipBottom = static_cast<int>(std::min<long long>(bottom, page.height));
    if (clipLeft >= clipRight || clipTop >= clipBottom) return;

    for (int row = clipTop; row < clipBottom; ++row)
        std::memset(page.row(row) + clipLeft, 0, static_cast<std::size_t>(clipRight - clipLeft));
    if (!s.face.face) return;

    const long long baseline = top + sc.metrics.baseline;
    long long units = 0;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const long long origin = left + std::llround(static_cast<double>(units) * sc.scaleX);
        units += s.advanceUnits[c];
        if (origin - sc.metrics.cellHeight * 4LL >= clipRight) break;  // the rest lies right of the clip
        const Glyph& g = ensureGlyph(s, size, sc, c);
        const Run* run = sc.runs.data() + g.first;
        for (std::uint32_t i = 0; i < g.count; ++i, ++run) {
            const long long py = baseline + run->dy;
            if (py < clipTop || py >= clipBottom) continue;
            const long long x0 = std::max<long long>(origin + run->x0, clipLeft);
            const long long x1 = std::min<long long>(origin + run->x1, clipRight);
            if (x0 < x1)
                std::memset(page.row(static_cast<int>(py)) + x0, color, static_cast<std::size_t>(x1 - x0));
        }
    }
}

std::string faceDescription() {
    std::lock_guard guard(lock());
    State& s = state();
    ensureLoaded(s);
    if (!s.face.face) return "none";
    return s.face.family + " " + s.face.style + " (" + s.face.file + ")";
}

bool timesMetricFace() {
    std::lock_guard guard(lock());
    State& s = state();
    ensureLoaded(s);
    return s.face.face && s.face.timesMetric;
}

SizeMetrics metrics(int size) {
    std::lock_guard guard(lock());
    State& s = state();
    ensureLoaded(s);
    return ensureSize(s, clampSize(size)).metrics;
}

CacheStats cacheStats() {
    std::lock_guard guard(lock());
    State& s = state();
    CacheStats stats = s.stats;
    stats.cacheBytes = 0;
    for (const SizeCache& sc : s.sizes) stats.cacheBytes += sc.runs.capacity() * sizeof(Run);
    return stats;
}

void resetForTests(const std::string& family, bool systemFonts) {
    std::lock_guard guard(lock());
    State& s = state();
    font::close(s.face);
    const CacheStats stats = s.stats;
    s = State{};
    s.stats = stats;
    s.family = family;
    s.systemFonts = systemFonts;
}

}  // namespace kit::text
