// Font 9: sizes, layout and drawing, over the glyph source linked into the
// program (glyph_source.h). Nothing here knows where the glyphs come from.
//
// Pen positions come from the face's unscaled advances times the size's
// exact horizontal scale; glyphs are horizontal runs relative to the pen
// origin on the baseline, and drawing is a clipped memset per run.

#include "text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "glyph_source.h"

namespace kit::text {
namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 10;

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

long long unitsOf(GlyphSource& source, std::string_view text) {
    long long units = 0;
    for (char ch : text) units += source.advanceUnits(static_cast<unsigned char>(ch));
    return units;
}

int advanceIn(GlyphSource& source, const SizeLayout& layout, std::string_view text) {
    return static_cast<int>(
        std::llround(static_cast<double>(unitsOf(source, text)) * layout.scaleX));
}

}  // namespace

SizeMetrics targetMetrics(int size) {
    size = clampSize(size);
    SizeMetrics m;
    m.cellHeight = sizeTable().cell[size];
    m.averageCharWidth = sizeTable().width[size];
    return m;
}

void select(int size) { glyphSource().layout(clampSize(size)); }

int cellHeight(int size) { return sizeTable().cell[clampSize(size)]; }

int advance(int size, std::string_view text) {
    GlyphSource& source = glyphSource();
    return advanceIn(source, source.layout(clampSize(size)), text);
}

double averageCharWidth(int size) {
    GlyphSource& source = glyphSource();
    return source.averageWidthUnits() * source.layout(clampSize(size)).scaleX;
}

void draw(Page& page, int x, int y, int size, std::string_view text, std::uint8_t color) {
    GlyphSource& source = glyphSource();
    size = clampSize(size);
    const SizeLayout& layout = source.layout(size);

    // The cell, clipped to the page (64-bit: x + advance may pass INT_MAX).
    if (page.width <= 0 || page.height <= 0 ||
        page.pixels.size() <
            static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height))
        return;
    const long long left = x;
    const long long top = y;
    const long long right = left + advanceIn(source, layout, text);
    const long long bottom = top + layout.metrics.cellHeight;
    const int clipLeft = static_cast<int>(std::max<long long>(left, 0));
    const int clipTop = static_cast<int>(std::max<long long>(top, 0));
    const int clipRight = static_cast<int>(std::min<long long>(right, page.width));
    const int clipBottom = static_cast<int>(std::min<long long>(bottom, page.height));
    if (clipLeft >= clipRight || clipTop >= clipBottom) return;
    // The glyphs are clipped to the cell, and the cell is cleared first.
    const Box cell{clipLeft, clipTop, clipRight, clipBottom};
    const int what[] = {kDrawText, x, y, size, color};
    page.log.add(cell, what, text);

    for (int row = clipTop; row < clipBottom; ++row)
        std::memset(page.row(row) + clipLeft, 0, static_cast<std::size_t>(clipRight - clipLeft));
    if (!source.hasGlyphs()) return;

    const long long baseline = top + layout.metrics.baseline;
    long long units = 0;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const long long origin = left + std::llround(static_cast<double>(units) * layout.scaleX);
        units += source.advanceUnits(c);
        if (origin - layout.metrics.cellHeight * 4LL >= clipRight)
            break;  // the rest lies right of the clip
        for (const GlyphRun& run : source.glyph(size, c)) {
            const long long py = baseline + run.dy;
            if (py < clipTop || py >= clipBottom) continue;
            const long long x0 = std::max<long long>(origin + run.x0, clipLeft);
            const long long x1 = std::min<long long>(origin + run.x1, clipRight);
            if (x0 < x1)
                std::memset(page.row(static_cast<int>(py)) + x0, color,
                            static_cast<std::size_t>(x1 - x0));
        }
    }
}

std::string faceDescription() { return glyphSource().description(); }
std::string faceOrigin() { return glyphSource().origin(); }

bool timesMetricFace() { return glyphSource().timesMetric(); }

SizeMetrics metrics(int size) { return glyphSource().layout(clampSize(size)).metrics; }

CacheStats cacheStats() { return glyphSource().stats(); }

void resetForTests(const std::string& family, bool systemFonts) {
    glyphSource().reset(family, systemFonts);
}

}  // namespace kit::text
