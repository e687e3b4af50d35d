// The backends' copy of the screen: after each update it holds the page,
// and the runs it gives are exactly the tiles that changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "raster.h"
#include "text.h"
#include "tile_mirror.h"

namespace {

using kit::Box;
using kit::Page;
using kit::TileMirror;

// Not a whole number of tiles either way, as the game's 1550 x 800 is not.
constexpr int kWidth = 300;
constexpr int kHeight = 100;

using Tile = std::pair<int, int>;  // left, top

std::set<Tile> changedTiles(const Page& before, const Page& after) {
    std::set<Tile> tiles;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (before.at(x, y) != after.at(x, y))
                tiles.insert({x / TileMirror::kTileWidth * TileMirror::kTileWidth,
                              y / TileMirror::kTileHeight * TileMirror::kTileHeight});
    return tiles;
}

std::set<Tile> tilesOf(const std::vector<Box>& runs) {
    std::set<Tile> tiles;
    for (const Box& run : runs) {
        EXPECT_EQ(run.top % TileMirror::kTileHeight, 0);
        EXPECT_EQ(run.left % TileMirror::kTileWidth, 0);
        EXPECT_EQ(run.bottom, std::min(run.top + TileMirror::kTileHeight, kHeight));
        for (int x = run.left; x < run.right; x += TileMirror::kTileWidth)
            tiles.insert({x, run.top});
    }
    return tiles;
}

// A frame as the game draws one: clear, then a few things, often just what
// the frame before drew, or that with one thing moved.
class Frames {
public:
    explicit Frames(unsigned seed) : random_(seed) {}

    void drawNext(Page& page) {
        const int kind = pick(0, 9);
        if (kind >= 3 || shapes_.empty()) {  // something new
            shapes_.clear();
            for (int i = pick(0, 6); i > 0; --i)
                shapes_.push_back(
                    {pick(-20, kWidth), pick(-20, kHeight), pick(1, 80), pick(1, 40), pick(1, 15)});
        } else if (kind == 2) {  // one thing moved
            shapes_[static_cast<std::size_t>(pick(0, static_cast<int>(shapes_.size()) - 1))][0] +=
                10;
        }  // else the same again
        kit::raster::fill(page, 0, 0, kWidth, kHeight, 0);
        for (const auto& s : shapes_) {
            if (s[4] % 3 == 0) kit::raster::line(page, s[0], s[1], s[0] + s[2], s[1] + s[3], 14);
            else if (s[4] % 3 == 1)
                kit::raster::fill(page, s[0], s[1], s[0] + s[2], s[1] + s[3], 9);
            else kit::text::draw(page, s[0], s[1], 1, "Scor", static_cast<std::uint8_t>(s[4]));
        }
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    std::mt19937 random_;
    std::vector<std::array<int, 5>> shapes_;
};

// Two pages shown in turn, as the round flips them, and one page drawn and
// shown, as the menus do.
TEST(TileMirror, HoldsThePageAfterEachUpdateAndSendsExactlyTheChangedTiles) {
    int sent = 0;
    int idle = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const bool flipping = seed % 2 == 0;
        Frames frames(seed);
        TileMirror mirror;
        mirror.reset(kWidth, kHeight);
        Page pages[2] = {Page(kWidth, kHeight), Page(kWidth, kHeight)};
        for (int frame = 0; frame < 60; ++frame) {
            Page& page = pages[flipping ? frame % 2 : 0];
            frames.drawNext(page);
            const Page before = mirror.shown();
            const std::vector<Box> runs = mirror.update(page);
            ASSERT_EQ(mirror.shown().pixels, page.pixels) << "seed " << seed << ", frame " << frame;
            ASSERT_EQ(tilesOf(runs), changedTiles(before, page))
                << "seed " << seed << ", frame " << frame;
            sent += !runs.empty();
            idle += runs.empty();
        }
    }
    EXPECT_GT(sent, 100);
    EXPECT_GT(idle, 100);
}

TEST(TileMirror, AfterForgettingSendsEveryTileAndAPageOfAnotherSizeNothing) {
    TileMirror mirror;
    mirror.reset(kWidth, kHeight);
    Page page(kWidth, kHeight);
    EXPECT_TRUE(mirror.update(page).empty());  // black, as the screen starts
    mirror.forget();
    const std::vector<Box> runs = mirror.update(page);
    std::set<Tile> all;
    for (int y = 0; y < kHeight; y += TileMirror::kTileHeight)
        for (int x = 0; x < kWidth; x += TileMirror::kTileWidth) all.insert({x, y});
    EXPECT_EQ(tilesOf(runs), all);
    EXPECT_TRUE(mirror.update(Page(kWidth + 1, kHeight)).empty());
}

}  // namespace
