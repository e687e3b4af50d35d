// A page's drawing log: where it says two pages may differ, and that it is
// never wrong. The browser compares a new picture with the canvas only
// inside those boxes, so a pixel that differs outside them would stay stale
// on the screen.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "draw_log.h"
#include "raster.h"
#include "text.h"

namespace {

using kit::Box;
using kit::Page;

constexpr int kWidth = 160;
constexpr int kHeight = 90;

// One drawing operation, as the kit's BGI calls make them.
struct Op {
    enum Kind { Fill, Line, Polygon, Text } kind = Fill;
    std::vector<int> numbers;  // coordinates
    std::uint8_t color = 15;
    int size = 1;
    std::string text;
};

void draw(Page& page, const Op& op) {
    const std::vector<int>& n = op.numbers;
    switch (op.kind) {
        case Op::Fill: kit::raster::fill(page, n[0], n[1], n[2], n[3], op.color); break;
        case Op::Line: kit::raster::line(page, n[0], n[1], n[2], n[3], op.color); break;
        case Op::Polygon:
            kit::raster::fillPolygon(page, static_cast<int>(n.size() / 2), n.data(), op.color);
            break;
        case Op::Text: kit::text::draw(page, n[0], n[1], op.size, op.text, op.color); break;
    }
}

Page drawn(const std::vector<Op>& ops) {
    Page page(kWidth, kHeight);
    for (const Op& op : ops) draw(page, op);
    return page;
}

// Operations partly or wholly off the page among them, and now and then one
// that paints the whole page over.
class RandomOps {
public:
    explicit RandomOps(unsigned seed) : random_(seed) {}

    Op next() {
        Op op;
        op.kind = static_cast<Op::Kind>(pick(0, 3));
        op.color = static_cast<std::uint8_t>(pick(0, 15));
        switch (op.kind) {
            case Op::Fill:
                if (pick(0, 9) == 0) op.numbers = {0, 0, kWidth, kHeight};
                else op.numbers = {x(), y(), x(), y()};
                break;
            case Op::Line: op.numbers = {x(), y(), x(), y()}; break;
            case Op::Polygon:
                for (int i = pick(1, 5); i > 0; --i)
                    op.numbers.insert(op.numbers.end(), {x(), y()});
                break;
            case Op::Text:
                op.numbers = {x(), y()};
                op.size = pick(1, 2);
                // Letters, or digits as the clock's, all of one width.
                if (pick(0, 1) == 0)
                    for (int i = pick(0, 4); i > 0; --i)
                        op.text += static_cast<char>(pick('A', 'z'));
                else
                    for (int i = pick(1, 3); i > 0; --i)
                        op.text += static_cast<char>(pick('0', '9'));
                break;
        }
        return op;
    }

    // The same operation with one thing changed: where, what colour, or
    // what it says.
    Op changed(Op op) {
        switch (pick(0, 2)) {
            case 0: op.numbers[0] += pick(1, 6); break;
            case 1: op.color = static_cast<std::uint8_t>((op.color + pick(1, 15)) % 16); break;
            case 2:
                if (op.kind != Op::Text) op.numbers.back() -= pick(1, 6);
                else if (!op.text.empty() && op.text[0] >= '0' && op.text[0] <= '9')
                    op.text[0] = static_cast<char>('0' + (op.text[0] - '0' + pick(1, 9)) % 10);
                else op.text += 'x';
                break;
        }
        return op;
    }

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

private:
    int x() { return pick(-30, kWidth + 30); }
    int y() { return pick(-30, kHeight + 30); }
    std::mt19937 random_;
};

bool inside(const std::vector<Box>& boxes, int x, int y) {
    for (const Box& b : boxes)
        if (x >= b.left && x < b.right && y >= b.top && y < b.bottom) return true;
    return false;
}

// Each pair of pictures: the same operations, some changed. Every pixel in
// which they differ lies in a box the logs give; drawn alike, they give none.
// (A change that takes an operation off the page or onto it, or that
// changes the colour a page is cleared in, leaves the logs unable to tell;
// that must stay rare.)
TEST(DrawLog, PagesDifferOnlyInsideTheBoxesOfTheEntriesThatDiffer) {
    int differing = 0;
    int untold = 0;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        RandomOps random(seed);
        std::vector<Op> before;
        for (int i = random.pick(1, 12); i > 0; --i) before.push_back(random.next());
        std::vector<Op> after = before;
        for (Op& op : after)
            if (random.pick(0, 3) == 0) op = random.changed(op);

        const Page a = drawn(before);
        const Page b = drawn(after);
        std::vector<Box> boxes;
        if (!differences(a.log, b.log, boxes)) {
            ++untold;
            continue;
        }
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (a.at(x, y) != b.at(x, y)) {
                    ++differing;
                    ASSERT_TRUE(inside(boxes, x, y))
                        << "seed " << seed << ": (" << x << ", " << y << ") differs outside";
                }
        if (boxes.empty()) {
            EXPECT_EQ(a.pixels, b.pixels) << "seed " << seed;
        }
        std::vector<Box> none;
        ASSERT_TRUE(differences(a.log, drawn(before).log, none));
        EXPECT_TRUE(none.empty()) << "seed " << seed << ": the same drawing, yet boxes";
    }
    EXPECT_GT(differing, 0);  // the pictures did differ, in many places
    EXPECT_LT(untold, 40) << "of 400";
}

TEST(DrawLog, PaintingTheWholePageOverForgetsWhatWasUnder) {
    Page a(kWidth, kHeight);
    Page b(kWidth, kHeight);
    kit::raster::line(a, 0, 0, 50, 20, 4);
    kit::raster::fill(a, 0, 0, kWidth, kHeight, 1);
    kit::raster::fill(b, -5, -5, kWidth + 5, kHeight + 5, 1);  // clipped to the whole page
    std::vector<Box> boxes;
    ASSERT_TRUE(differences(a.log, b.log, boxes));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(a.log.size(), 0u);
    // Painted in another colour, the same drawing on top differs anywhere.
    kit::raster::fill(b, 0, 0, kWidth, kHeight, 2);
    EXPECT_FALSE(differences(a.log, b.log, boxes));
}

// A page cleared again repaints only what was drawn since it was last
// cleared in the same colour. Whatever came before, every pixel ends in the
// clearing colour: after a clear in the same colour or another, after pixels
// written directly, after more drawing than the log keeps.
TEST(DrawLog, ClearingAgainLeavesEveryPixelInTheColour) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        RandomOps random(seed);
        Page page(kWidth, kHeight);
        const auto first = static_cast<std::uint8_t>(random.pick(0, 2));
        kit::raster::fill(page, 0, 0, kWidth, kHeight, first);
        for (int i = random.pick(0, 12); i > 0; --i) draw(page, random.next());
        switch (seed % 4) {
            case 0:
                page.pixels[static_cast<std::size_t>(random.pick(0, kWidth * kHeight - 1))] = 9;
                page.log.forget();
                break;
            case 1:
                for (std::size_t i = 0; i <= kit::DrawLog::kMaxEntries; ++i)
                    kit::raster::line(page, 3, 3, 4, 4, 7);
                break;
        }
        const auto again = static_cast<std::uint8_t>(random.pick(0, 2));
        kit::raster::fill(page, 0, 0, kWidth, kHeight, again);
        for (std::size_t p = 0; p < page.pixels.size(); ++p)
            ASSERT_EQ(page.pixels[p], again)
                << "seed " << seed << ": (" << p % kWidth << ", " << p / kWidth << ") left over";
    }
}

// When the logs cannot say, the caller must compare everything.
TEST(DrawLog, CannotTellAcrossDifferentLengthsForgettingOrOverflow) {
    struct Case {
        const char* name;
        void (*make)(Page& before, Page& after);
    };
    const Case cases[] = {
        {"one more entry", [](Page&, Page& after) { kit::raster::line(after, 1, 1, 9, 9, 2); }},
        {"forgotten",
         [](Page&, Page& after) {
             after.pixels[5] = 3;
             after.log.forget();
         }},
        {"forgotten, then drawn on",
         [](Page&, Page& after) {
             after.log.forget();
             kit::raster::line(after, 1, 1, 9, 9, 2);
         }},
        {"overflowed",
         [](Page& before, Page& after) {
             for (std::size_t i = 0; i <= kit::DrawLog::kMaxEntries; ++i) {
                 kit::raster::line(before, 1, 1, 2, 2, 2);
                 kit::raster::line(after, 1, 1, 2, 2, 2);
             }
         }},
    };
    for (const Case& c : cases) {
        Page before(kWidth, kHeight);
        Page after(kWidth, kHeight);
        c.make(before, after);
        std::vector<Box> boxes{{1, 2, 3, 4}};
        EXPECT_FALSE(differences(before.log, after.log, boxes)) << c.name;
        EXPECT_TRUE(boxes.empty()) << c.name;
        // Painted over whole, the page is known again.
        kit::raster::fill(before, 0, 0, kWidth, kHeight, 0);
        kit::raster::fill(after, 0, 0, kWidth, kHeight, 0);
        EXPECT_TRUE(differences(before.log, after.log, boxes)) << c.name;
    }
}

}  // namespace
