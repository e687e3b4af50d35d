// Font 9: cell sizes and widths, the opaque cell, clipping, the fallback
// paths and the caches, checked on plain pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "support/page_compare.h"
#include "text.h"

namespace {

using kit::Page;
namespace text = kit::text;

constexpr std::uint8_t kUnder = 12;  // what the page holds before a text is drawn

Page filledPage(int w, int h, std::uint8_t color = kUnder) {
    Page p(w, h);
    for (auto& px : p.pixels) px = color;
    return p;
}

// The bounding box of the pixels that differ from `under`.
struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;  // inclusive
    int width() const { return right < left ? 0 : right - left + 1; }
    int height() const { return bottom < top ? 0 : bottom - top + 1; }
};

Box changed(const Page& p, std::uint8_t under) {
    Box b;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y) != under) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// The classic OS/2 version-0 weights of a..z and space, per 1000.
const std::vector<std::pair<char, int>> kWeights = {
    {'a', 64}, {'b', 14}, {'c', 27}, {'d', 35}, {'e', 100}, {'f', 20},  {'g', 14},
    {'h', 42}, {'i', 63}, {'j', 3},  {'k', 6},  {'l', 35},  {'m', 20},  {'n', 56},
    {'o', 56}, {'p', 17}, {'q', 4},  {'r', 49}, {'s', 56},  {'t', 71},  {'u', 31},
    {'v', 10}, {'w', 18}, {'x', 3},  {'y', 18}, {'z', 2},   {' ', 166},
};

double measuredAverageWidth(int size) {
    double total = 0;
    for (auto [c, w] : kWeights) total += text::advance(size, std::string(1, c)) * w;
    return total / 1000.0;
}

// The game's texts at the sizes it draws them, and letters whose ink
// reaches past their advance (a leading j, a trailing underscore).
struct Sample {
    int size;
    const char* text;
};
const std::vector<Sample> kSamples = {
    {5, "Snake Menu Game !"},
    {4, "START GAME"},
    {5, "REGULILE JOCULUI IMPLEMENTATE DE MINE"},
    {3, " Pentru a parasii aceasta interfata apasati tasta ENTER "},
    {4, "SCORE: "},
    {6, "GAME OVER"},
    {3, "jolly_"},
    {6, "j_"},
};

// Tests that swap the face put the normal one back.
class Text : public ::testing::Test {
protected:
    void TearDown() override { text::resetForTests(); }
};

TEST_F(Text, FindsATimesMetricFace) {
    EXPECT_TRUE(text::timesMetricFace()) << text::faceDescription();
    EXPECT_NE(text::faceDescription(), "none");
}

// Heights measured as what draw() covers, widths from the module's own
// per-character advances with the lowercase weights.
TEST_F(Text, CellHeightAndAverageWidthAtTheGameSizes) {
    const std::array<std::array<int, 3>, 4> table = {
        {{3, 24, 14}, {4, 32, 19}, {5, 42, 25}, {6, 53, 31}}};
    for (auto [size, cell, width] : table) {
        SCOPED_TRACE("size " + std::to_string(size));
        Page page = filledPage(400, 100);
        text::draw(page, 10, 20, size, "Hgj", 15);
        const Box box = changed(page, kUnder);
        EXPECT_NEAR(box.height(), cell, 1);
        EXPECT_EQ(box.top, 20);
        EXPECT_EQ(box.left, 10);
        EXPECT_EQ(box.width(), text::advance(size, "Hgj"));
        EXPECT_EQ(text::cellHeight(size), box.height());
        EXPECT_NEAR(measuredAverageWidth(size), width, 1);
        EXPECT_NEAR(text::averageCharWidth(size), width, 1);
    }
}

TEST_F(Text, SizesGrowSmoothlyAndClampOutsideOneToTen) {
    for (int size = 2; size <= 10; ++size) {
        EXPECT_GT(text::cellHeight(size), text::cellHeight(size - 1)) << size;
        EXPECT_GT(text::averageCharWidth(size), text::averageCharWidth(size - 1)) << size;
        // No jump at the edges of the game's range: steps stay between 5 and 12 pixels.
        const int step = text::cellHeight(size) - text::cellHeight(size - 1);
        EXPECT_GE(step, 5) << size;
        EXPECT_LE(step, 12) << size;
    }
    EXPECT_GT(text::cellHeight(1), 0);
    EXPECT_EQ(text::cellHeight(0), text::cellHeight(1));
    EXPECT_EQ(text::cellHeight(-5), text::cellHeight(1));
    EXPECT_EQ(text::cellHeight(11), text::cellHeight(10));
    EXPECT_EQ(text::advance(99, "abc"), text::advance(10, "abc"));
}

// The cell is opaque: every pixel of it is black or the text colour, at
// least some of each, and nothing outside it changes.
TEST_F(Text, CellCoversWhatWasUnderItAndNothingElse) {
    const std::uint8_t colors[] = {14, 3, 15, 1};
    int i = 0;
    for (const Sample& s : kSamples) {
        for (int size : {s.size, 1, 10}) {
            SCOPED_TRACE(std::string(s.text) + " at size " + std::to_string(size));
            const std::uint8_t color = colors[i++ % 4];
            Page page = filledPage(1550, 130);
            const int x = 17, y = 9;
            text::draw(page, x, y, size, s.text, color);
            const int right = x + text::advance(size, s.text);
            const int bottom = y + text::cellHeight(size);
            int ink = 0, black = 0, strays = 0, wrong = 0;
            for (int py = 0; py < page.height; ++py)
                for (int px = 0; px < page.width; ++px) {
                    const std::uint8_t v = page.at(px, py);
                    const bool inside = px >= x && px < right && py >= y && py < bottom;
                    if (!inside) strays += v != kUnder;
                    else if (v == color) ++ink;
                    else if (v == 0) ++black;
                    else ++wrong;
                }
            EXPECT_EQ(strays, 0);
            EXPECT_EQ(wrong, 0);
            EXPECT_GT(ink, 0);
            EXPECT_GT(black, ink);  // thin serif strokes on a black ground
        }
    }
}

// Letters sit on the baseline inside the cell: capitals span the cap height,
// descenders go below, and none reaches the cell's edges.
TEST_F(Text, GlyphsSitOnTheBaselineInsideTheCell) {
    for (int size = 3; size <= 6; ++size) {
        SCOPED_TRACE("size " + std::to_string(size));
        const text::SizeMetrics m = text::metrics(size);
        const int cell = text::cellHeight(size);
        auto inkBox = [&](const char* s) {
            Page page = filledPage(600, 100, 0);
            text::draw(page, 0, 0, size, s, 9);
            return changed(page, 0);
        };
        const Box caps = inkBox("HEIMNT");
        EXPECT_EQ(caps.bottom, m.baseline - 1);
        // Cap height is about 0.66 of an em.
        EXPECT_NEAR(caps.height(), 0.66 * m.ppemY, 2);
        EXPECT_GT(caps.top, 0);
        const Box descenders = inkBox("gjpqy");
        EXPECT_GT(descenders.bottom, m.baseline + cell / 8);
        EXPECT_LT(descenders.bottom, cell);
        // Stretched: an M is clearly wider than it is high.
        const Box em = inkBox("M");
        EXPECT_GT(em.width(), 1.3 * em.height());
    }
}

// Each letter of a text lands where the advance of the text before it ends.
TEST_F(Text, LettersSitAtTheAdvanceOfWhatPrecedesThem) {
    for (int size : {4, 5}) {
        for (const std::string s : {"START GAME", "SCORE: 120", "REGULILE JOCULUI"}) {
            SCOPED_TRACE(s + " at size " + std::to_string(size));
            Page whole = filledPage(800, 60, 0);
            text::draw(whole, 3, 2, size, s, 14);
            Page letters = filledPage(800, 60, 0);
            for (std::size_t i = 0; i < s.size(); ++i) {
                Page one = filledPage(800, 60, 0);
                text::draw(one, 3 + text::advance(size, s.substr(0, i)), 2, size, s.substr(i, 1),
                           14);
                for (std::size_t p = 0; p < one.pixels.size(); ++p)
                    if (one.pixels[p] == 14) letters.pixels[p] = 14;
            }
            EXPECT_EQ(whole.pixels, letters.pixels);
        }
    }
}

TEST_F(Text, AdvancesAddUpAndEmptyTextDrawsNothing) {
    for (int size = 3; size <= 6; ++size) {
        for (const Sample& s : kSamples) {
            int sum = 0;
            for (const char* c = s.text; *c; ++c) sum += text::advance(size, std::string(1, *c));
            const int n = static_cast<int>(std::string(s.text).size());
            // Per-character rounding may drift by at most half a pixel each.
            EXPECT_NEAR(text::advance(size, s.text), sum, n / 2 + 1) << s.text;
        }
    }
    EXPECT_EQ(text::advance(4, ""), 0);
    Page page = filledPage(50, 50);
    text::draw(page, 5, 5, 4, "", 14);
    EXPECT_EQ(changed(page, kUnder).width(), 0);
}

// A clipped draw writes exactly the part of the unclipped picture that lies
// on the page, wherever the text sits.
TEST_F(Text, ClipsToThePageEdges) {
    const std::string s = "START GAME jg";
    const int size = 5;
    const int w = 120, h = 30;
    const int adv = text::advance(size, s), cell = text::cellHeight(size);
    const int margin = 400;
    const std::vector<std::pair<int, int>> places = {
        {-37, -11}, {-adv + 3, 5}, {w - 20, h - 7}, {40, -cell + 1}, {-adv, 0},
        {w, 0},     {0, h},        {0, -cell},      {-5, 2},         {w - adv / 2, -3}};
    for (auto [x, y] : places) {
        SCOPED_TRACE("at " + std::to_string(x) + ", " + std::to_string(y));
        Page big = filledPage(w + 2 * margin, h + 2 * margin);
        text::draw(big, x + margin, y + margin, size, s, 14);
        Page small = filledPage(w, h);
        text::draw(small, x, y, size, s, 14);
        int mismatches = 0;
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px)
                mismatches += small.at(px, py) != big.at(px + margin, py + margin);
        EXPECT_EQ(mismatches, 0);
    }
    // Far-away and extreme positions, empty and tiny pages: nothing written, no crash.
    Page tiny = filledPage(1, 1);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{INT_MAX, 0},
                                                        {INT_MIN, 0},
                                                        {0, INT_MAX},
                                                        {0, INT_MIN},
                                                        {INT_MAX - 5, INT_MAX - 5},
                                                        {1, 0}}) {
        text::draw(tiny, x, y, size, s, 14);
        EXPECT_EQ(colourAt(tiny, 0, 0), int{kUnder});
    }
    text::draw(tiny, 0, -3, size, "W", 14);
    EXPECT_NE(colourAt(tiny, 0, 0), int{kUnder});
    Page empty;
    text::draw(empty, 0, 0, size, s, 14);
    Page flat(0, 10);
    text::draw(flat, -5, -5, size, s, 14);
    EXPECT_TRUE(flat.pixels.empty());
}

TEST_F(Text, GlyphsAreRenderedOncePerSizeAndCharacter) {
    text::resetForTests();
    Page page = filledPage(300, 60);
    const long before = text::cacheStats().glyphsRendered;
    text::draw(page, 0, 0, 4, "SCORE: ", 3);  // S C O R E : and space
    EXPECT_EQ(text::cacheStats().glyphsRendered - before, 7);
    text::draw(page, 0, 0, 4, "SCORE: SCORE", 3);
    EXPECT_EQ(text::cacheStats().glyphsRendered - before, 7);
    text::draw(page, 0, 0, 3, "S", 3);
    EXPECT_EQ(text::cacheStats().glyphsRendered - before, 8);
}

// Without a Times-metric face the best serif is used, sized to the same
// cells and widths; with no face at all only the black cells are drawn.
// Either way one line on stderr says so, once.
TEST_F(Text, FallsBackToSerifAndSaysSoOnce) {
    text::resetForTests("No Such Family For Snake Tests");
    ::testing::internal::CaptureStderr();
    text::select(4);
    Page page = filledPage(600, 100);
    text::draw(page, 0, 0, 4, "START GAME", 14);
    text::select(5);
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(text::faceDescription(), "none");
    if (text::timesMetricFace()) {
        // fontconfig's serif here is itself Times-metric: nothing to say.
        EXPECT_EQ(said, "");
    } else {
        EXPECT_EQ(said.rfind("snake: no Times-metric font found; using ", 0), 0u) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    }
    for (int size = 3; size <= 6; ++size)
        EXPECT_NEAR(measuredAverageWidth(size), text::averageCharWidth(size), 1);
    EXPECT_GT(changed(page, kUnder).width(), 0);
}

TEST_F(Text, WithoutAnyFaceDrawsTheBlackCellAlone) {
    text::resetForTests("Times New Roman", false);
    ::testing::internal::CaptureStderr();
    Page page = filledPage(600, 100);
    text::draw(page, 5, 7, 4, "START GAME", 14);
    text::select(3);
    text::draw(page, 5, 50, 3, "EXIT", 14);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(text::faceDescription(), "none");
    EXPECT_FALSE(text::timesMetricFace());
    EXPECT_NE(said.find("snake: "), std::string::npos);
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;

    const int adv = text::advance(4, "START GAME");
    EXPECT_NEAR(adv, 10 * text::averageCharWidth(4), 1);
    int black = 0, other = 0;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            const bool inCell = (x >= 5 && x < 5 + adv && y >= 7 && y < 7 + text::cellHeight(4)) ||
                                (x >= 5 && x < 5 + text::advance(3, "EXIT") && y >= 50 &&
                                 y < 50 + text::cellHeight(3));
            if (inCell) black += page.at(x, y) == 0;
            else other += page.at(x, y) != kUnder;
        }
    EXPECT_EQ(black, adv * text::cellHeight(4) + text::advance(3, "EXIT") * text::cellHeight(3));
    EXPECT_EQ(other, 0);
}

}  // namespace
