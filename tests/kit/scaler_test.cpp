// The scaled picture: whole factors give sharp squares, shrinking keeps thin
// lines, and scaling again only where the page changed gives the same
// picture as scaling it all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "page.h"
#include "scaler.h"

namespace {

using kit::Area;
using kit::Page;
using kit::PixelLayout;
using kit::Rgb;
using kit::Scaler;
using kit::Size;

// A 32-bit screen with the picture at `picture` on it.
struct Screen {
    int width;
    int height;
    std::vector<std::uint8_t> bytes;
    // The fill sets all four bytes of a pixel, so one that nothing has written reads back as
    // 0xEEEEEEEE; the last test in this file tells written pixels from untouched ones by that
    // value. Rows have no padding, which makes the pitch width * 4.
    Screen(int w, int h) : width(w), height(h), bytes(static_cast<std::size_t>(w) * h * 4, 0xEE) {}
    Rgb at(int x, int y) const {
        std::uint32_t pixel;
        // Copying into an integer keeps the read free of alignment and aliasing rules. The shifts
        // then take red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7; the top byte
        // is dropped.
        std::memcpy(&pixel, bytes.data() + (static_cast<std::size_t>(y) * width + x) * 4, 4);
        return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                static_cast<std::uint8_t>(pixel)};
    }
};

// The scaler must already be configured for this page size and picture. Passing the picture itself
// as the area to draw asks for all of it.
void scaleAll(Scaler& scaler, const Page& page, Area picture, Screen& screen) {
    scaler.scale(page, picture, screen.bytes.data(), screen.width * 4, PixelLayout{});
}

// Every colour somewhere, in stripes and specks that cross tile and pixel edges.
Page busyPage(int width, int height, int seed) {
    Page page(width, height);
    // The mask keeps each value a palette index from 0 to 15. With seed 0, x = 11 and y = 6 give
    // 21 + 3 + 1 = 25, which wraps to 9; the 1 is there because 66 divides by 11.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            page.row(y)[x] = static_cast<std::uint8_t>(
                ((x / 3) * 7 + (y / 5) * 3 + seed + (x * y % 11 == 0)) & 15);
    return page;
}

TEST(Scaler, WholeFactorMakesEveryPagePixelASharpSquare) {
    const Page page = busyPage(155, 80, 0);
    for (int factor : {1, 2, 3}) {
        SCOPED_TRACE(factor);
        const Area picture{0, 0, 155 * factor, 80 * factor};
        Screen screen(picture.width, picture.height);
        Scaler scaler;
        scaler.configure(Size{155, 80}, picture);
        scaleAll(scaler, page, picture, screen);
        // Integer division finds the page pixel behind a screen pixel: at factor 3, columns 3 to 5
        // must all show page column 1, with no blending at their borders.
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                ASSERT_EQ(screen.at(x, y), kit::kPalette[page.at(x / factor, y / factor)])
                    << x << ", " << y;
    }
}

TEST(Scaler, ShrinkingKeepsAThinLineAsAFainterOne) {
    // A white line one page pixel wide, at each phase against the screen's
    // pixels: it covers 1280/1550 of a screen pixel wherever it falls.
    for (int column = 100; column < 106; ++column) {
        SCOPED_TRACE(column);
        Page page(1550, 40);
        for (int y = 0; y < 40; ++y) page.row(y)[column] = 15;
        // 40 rows at 1280/1550 come to 33.03, hence 33. The page's rows are all alike, so one
        // screen row from the middle is enough to check.
        const Area picture{0, 0, 1280, 33};
        Screen screen(1280, 33);
        Scaler scaler;
        scaler.configure(Size{1550, 40}, picture);
        scaleAll(scaler, page, picture, screen);
        int lit = 0;
        int total = 0;
        for (int x = 0; x < 1280; ++x) {
            const Rgb c = screen.at(x, 16);
            EXPECT_TRUE(c.r == c.g && c.g == c.b) << "grey only, at " << x;
            lit += c.r > 0;
            total += c.r;
        }
        // The line is narrower than a screen pixel, so it touches one or two. Column 100 spans
        // 82.58 to 83.41 and is shared by pixels 82 and 83; column 103 spans 85.06 to 85.88 and
        // lies in pixel 85 alone.
        EXPECT_GE(lit, 1);
        EXPECT_LE(lit, 2);
        // However the line is split, its light must add up to about 210.6; the tolerance leaves
        // room for rounding in each lit pixel.
        EXPECT_NEAR(total, 255.0 * 1280 / 1550, 2.0);
    }
}

TEST(Scaler, EachScreenPixelIsTheAverageOfThePageUnderIt) {
    // Bars, bands of repeated rows and rows that all differ, shrunk and
    // enlarged, against the average worked out directly for every pixel.
    Page page(1550, 800);
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 1550; ++x) {
            std::uint8_t colour = 0;
            if (x < 50 || y < 50 || y >= 750) colour = 3;
            else if (y < 300) colour = ((x / 9) % 3 == 0) ? 14 : 0;  // alike down each band
            else if (y < 600) colour = ((x * 7 + y * 13) % 17 < 4) ? 15 : 4;
            // Rows 360 to 399 and 520 to 559 become plain colour 2 over the full width, left bar
            // included. The other odd bands keep what they had, so flat and busy rows meet inside
            // one zone.
            if (y >= 300 && y < 600 && (y / 40) % 2) colour = ((y / 40) % 4 == 1) ? 2 : colour;
            page.row(y)[x] = colour;
        }
    for (const Size& size : {Size{1280, 661}, Size{1366, 705}, Size{1700, 877}}) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
        const Area picture{0, 0, size.width, size.height};
        Screen screen(size.width, size.height);
        Scaler scaler;
        scaler.configure(Size{1550, 800}, picture);
        scaleAll(scaler, page, picture, screen);
        // Each axis needs its own step, as the sizes are rounded to whole pixels: for 1280x661
        // they are 1.21094 and 1.21029.
        const double sx = 1550.0 / size.width;
        const double sy = 800.0 / size.height;
        int worst = 0;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                double sum[3] = {0, 0, 0};
                // Walks the page pixels under one screen pixel and weighs each by the area they
                // share. At width 1280, screen column 1 covers 1.211 to 2.422, so page column 1
                // weighs 0.789 and column 2 weighs 0.422. The limits of 800 and 1550 stop a
                // rounded-up edge from reading past the page.
                for (int py = static_cast<int>(y * sy); py < std::min(800.0, (y + 1) * sy); ++py)
                    for (int px = static_cast<int>(x * sx); px < std::min(1550.0, (x + 1) * sx);
                         ++px) {
                        const double w =
                            (std::min(px + 1.0, (x + 1) * sx) - std::max<double>(px, x * sx)) *
                            (std::min(py + 1.0, (y + 1) * sy) - std::max<double>(py, y * sy));
                        const Rgb c = kit::kPalette[page.at(px, py)];
                        sum[0] += w * c.r;
                        sum[1] += w * c.g;
                        sum[2] += w * c.b;
                    }
                const Rgb got = screen.at(x, y);
                const int channels[3] = {got.r, got.g, got.b};
                // Dividing by sx * sy turns the weighted sum into an average, since the weights
                // add up to that area. Adding 0.5 before the cast rounds the difference to the
                // nearest whole step.
                for (int i = 0; i < 3; ++i)
                    worst = std::max(
                        worst, static_cast<int>(std::abs(channels[i] - sum[i] / (sx * sy)) + 0.5));
                ASSERT_LE(worst, 2) << "at " << x << ", " << y;
            }
    }
}

TEST(Scaler, ScalingOnlyWhereThePageChangedGivesTheWholePicture) {
    // Enlarged and shrunk, with the picture between bars; each change a
    // tile-sized box, at the page's corners and edges too.
    const Size pageSize{1550, 800};
    const Area pictures[] = {{0, 31, 1366, 705}, {0, 0, 1280, 661}, {25, 0, 1650, 852}};
    // The second box ends exactly at the page's bottom right corner, and the last is a single row
    // along the bottom edge.
    const Area changes[] = {
        {0, 0, 64, 32}, {1536, 768, 14, 32}, {640, 384, 128, 32}, {1, 799, 1549, 1}};
    const Page before = busyPage(1550, 800, 0);
    for (const Area& picture : pictures) {
        Scaler scaler;
        scaler.configure(pageSize, picture);
        const int width = picture.x * 2 + picture.width;
        const int height = picture.y * 2 + picture.height;
        for (const Area& change : changes) {
            SCOPED_TRACE(::testing::Message()
                         << "picture " << picture.width << "x" << picture.height << ", change at "
                         << change.x << ", " << change.y);
            Page after = before;
            // Adding 5 modulo 16 gives each pixel in the box a different index from before, so the
            // whole box really changes.
            for (int y = change.y; y < change.y + change.height; ++y)
                for (int x = change.x; x < change.x + change.width; ++x)
                    after.row(y)[x] = (after.at(x, y) + 5) & 15;

            Screen partly(width, height);
            scaleAll(scaler, before, picture, partly);
            // The reach has to take in each screen pixel whose average includes a changed page
            // pixel. Were it a column short, that column would keep the old page's colours and the
            // byte comparison below would fail.
            const Area reach = scaler.reach(change);
            scaler.scale(after, reach, partly.bytes.data(), width * 4, PixelLayout{});

            Screen wholly(width, height);
            scaleAll(scaler, after, picture, wholly);
            ASSERT_EQ(partly.bytes, wholly.bytes);
        }
    }
}

TEST(Scaler, WritesOnlyInsideThePicture) {
    const Page page = busyPage(1550, 800, 3);
    const Area picture{40, 10, 1280, 661};
    Screen screen(1360, 681);
    Scaler scaler;
    scaler.configure(Size{1550, 800}, picture);
    // The area asked for is the whole screen, 40 columns and 10 rows beyond the picture on each
    // side, so the scaler itself has to clip it.
    scaler.scale(page, Area{0, 0, 1360, 681}, screen.bytes.data(), 1360 * 4, PixelLayout{});
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            const bool inside = x >= 40 && x < 1320 && y >= 10 && y < 671;
            std::uint32_t pixel;
            std::memcpy(&pixel,
                        screen.bytes.data() + (static_cast<std::size_t>(y) * screen.width + x) * 4,
                        4);
            // Checks both directions: a pixel outside must keep its fill, and one inside must have
            // been written.
            ASSERT_EQ(pixel == 0xEEEEEEEE, !inside) << x << ", " << y;
        }
}

}  // namespace
