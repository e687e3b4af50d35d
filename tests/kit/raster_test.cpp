// The drawing operations' pixel rules, checked on the headless pages.
#include <gtest/gtest.h>

#include <vector>

#include "graphics.h"
#include "headless.h"
#include "support/page_compare.h"
#include "support/program.h"

namespace {

// The program is reset before the window opens, so each test starts from the default colours and
// pages. The page is 200 by 100, which makes (199, 99) its last pixel.
class Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgram();
        initwindow(200, 100, "t", 0, 0, false, true);
    }
    static int at(int x, int y) {
        return kit::headless::page(kit::headless::activePage()).at(x, y);
    }
};

struct Probe {
    int x, y, color;
};

// The page is given by number rather than taken from the active one, so a test can check a page it
// no longer draws on. A wrong probe doesn't stop the loop: the others are still checked.
void expectPixels(const std::vector<Probe>& probes, int page) {
    for (const Probe& p : probes)
        EXPECT_EQ(colourAt(kit::headless::page(page), p.x, p.y), p.color)
            << "at (" << p.x << ", " << p.y << ")";
}

TEST_F(Drawing, StartsBlackOnPageZeroWithWhiteDrawingState) {
    EXPECT_EQ(kit::headless::activePage(), 0);
    EXPECT_EQ(kit::headless::visualPage(), 0);
    for (int c : kit::headless::page(0).pixels) ASSERT_EQ(c, BLACK);
    // No colour has been set yet, so these two calls show the defaults: the bar covers just (0, 0)
    // in the fill colour, and the rectangle's corner takes the drawing colour.
    bar(0, 0, 1, 1);
    rectangle(5, 5, 6, 6);
    expectPixels({{0, 0, WHITE}, {5, 5, WHITE}}, 0);
}

TEST_F(Drawing, BarLeavesItsRightColumnAndBottomRowOutside) {
    setfillstyle(SOLID_FILL, CYAN);
    // Covers x 10 to 14 and y 20 to 22. The probes take both end corners of that area and one
    // pixel just past each side.
    bar(10, 20, 15, 23);
    expectPixels({{10, 20, CYAN},
                  {14, 22, CYAN},
                  {15, 20, BLACK},
                  {14, 23, BLACK},
                  {9, 20, BLACK},
                  {10, 19, BLACK}},
                 0);
    setcolor(RED);  // no outline in the drawing colour
    bar(30, 30, 32, 32);
    expectPixels({{30, 30, CYAN}, {31, 31, CYAN}, {32, 32, BLACK}}, 0);
}

TEST_F(Drawing, RectangleIsAnOutlineThroughBothCorners) {
    setfillstyle(SOLID_FILL, GREEN);
    // Fills 10 to 20 both ways, the same square the rectangle then outlines. Green at (11, 11)
    // shows that the outline is one pixel thick and leaves the inside alone.
    bar(10, 10, 21, 21);
    setcolor(YELLOW);
    rectangle(10, 10, 20, 20);
    expectPixels({{10, 10, YELLOW},
                  {20, 10, YELLOW},
                  {10, 20, YELLOW},
                  {20, 20, YELLOW},
                  {15, 10, YELLOW},
                  {20, 15, YELLOW},
                  {15, 15, GREEN},
                  {11, 11, GREEN},
                  {21, 20, BLACK},
                  {20, 21, BLACK}},
                 0);
}

// The main menu's pointer, scaled into the small page: back edge x 40, tip (100, 40).
const int kArrow[] = {40, 15, 100, 40, 40, 65, 40, 15};

TEST_F(Drawing, DrawpolyJoinsThePointsWithOnePixelLines) {
    setcolor(YELLOW);
    // Four points make a triangle because the last repeats the first. (64, 25) lies on the upper
    // edge: 24 pixels along at a slope of 25/60 adds 10 to row 15.
    drawpoly(4, kArrow);
    expectPixels({{40, 15, YELLOW},
                  {40, 40, YELLOW},
                  {40, 65, YELLOW},
                  {100, 40, YELLOW},
                  {64, 25, YELLOW},
                  {60, 40, BLACK},
                  {41, 40, BLACK},
                  {101, 40, BLACK}},
                 0);
}

TEST_F(Drawing, FillpolyFillsWithTheFillColourAndOutlinesInTheDrawingColour) {
    setcolor(YELLOW);
    setfillstyle(SOLID_FILL, RED);
    fillpoly(4, kArrow);
    // At x 60 the upper edge is near row 23, so (60, 20) is outside. (96, 40) tests the fill close
    // to the tip, where the edges are only about three pixels apart.
    expectPixels({{60, 40, RED},
                  {41, 40, RED},
                  {96, 40, RED},
                  {45, 20, RED},
                  {40, 40, YELLOW},
                  {100, 40, YELLOW},
                  {40, 15, YELLOW},
                  {39, 40, BLACK},
                  {101, 40, BLACK},
                  {60, 20, BLACK}},
                 0);
    // Every pixel of a row of the triangle between its edges is filled: no holes.
    const kit::Page& page = kit::headless::page(0);
    for (int yy = 16; yy < 65; ++yy) {
        int x0 = 40, x1 = 40;
        while (x1 + 1 < 200 && page.at(x1 + 1, yy) != BLACK) ++x1;
        for (int xx = x0; xx <= x1; ++xx)
            ASSERT_NE(colourAt(page, xx, yy), BLACK) << "at (" << xx << ", " << yy << ")";
    }
}

TEST_F(Drawing, EverythingClipsToThePage) {
    setfillstyle(SOLID_FILL, CYAN);
    setcolor(WHITE);
    bar(-50, -50, 5, 5);
    bar(195, 95, 400, 400);
    rectangle(-10, -10, 250, 150);  // every side off the page
    // (100, 0) and (0, 50) must stay black: clipping has to drop the rectangle's sides, not move
    // them onto the page's border.
    expectPixels({{0, 0, CYAN},
                  {4, 4, CYAN},
                  {5, 5, BLACK},
                  {199, 99, CYAN},
                  {100, 0, BLACK},
                  {0, 50, BLACK}},
                 0);
    setfillstyle(SOLID_FILL, GREEN);
    // All three corners are off the page, yet at x 100 the triangle spans row -50 to about row
    // 217, so (100, 50) is inside it.
    const int outside[] = {-100, -100, 500, 50, -100, 300};
    fillpoly(3, outside);
    outtextxy(-30, 90, "clipped text");
    expectPixels({{100, 50, GREEN}}, 0);
}

TEST_F(Drawing, CleardeviceClearsTheActivePageOnly) {
    setfillstyle(SOLID_FILL, CYAN);
    bar(0, 0, 200, 100);
    setactivepage(1);
    bar(0, 0, 200, 100);
    cleardevice();
    expectPixels({{0, 0, BLACK}, {199, 99, BLACK}}, 1);
    expectPixels({{0, 0, CYAN}, {199, 99, CYAN}}, 0);
    bar(0, 0, 1, 1);  // colour and fill survive the clear
    expectPixels({{0, 0, CYAN}}, 1);
}

TEST_F(Drawing, AHiddenPageStaysUnseenUntilItIsShown) {
    std::vector<std::pair<long long, int>> shown;  // time, colour at (5, 5)
    kit::headless::onShown(
        [&](const kit::Page& p, long long t) { shown.emplace_back(t, p.at(5, 5)); });
    setfillstyle(SOLID_FILL, RED);
    bar(0, 0, 10, 10);  // on page 0, the visual page
    // The red picture is recorded with time 0, the clock before this wait.
    delay(100);
    setactivepage(1);
    setfillstyle(SOLID_FILL, GREEN);
    bar(0, 0, 10, 10);
    delay(100);  // page 1 is hidden: nothing new shown
    setvisualpage(1);
    delay(100);
    delay(100);  // same picture: nothing new shown
    // ASSERT, because the lines below index both entries and would read past the end of a shorter
    // vector.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], std::make_pair(0LL, int(RED)));
    EXPECT_EQ(shown[1], std::make_pair(200LL, int(GREEN)));
    EXPECT_EQ(kit::headless::now(), 400);
}

}  // namespace
