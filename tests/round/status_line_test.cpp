// The status line as drawn: which texts stand where for each clock reading,
// and the new score drawn in the style the status line hands over.
#include <gtest/gtest.h>

#include <string>

#include "round/status_line.h"
#include "round_driver.h"
#include "support/page_compare.h"

namespace {

// The status area, below the field divider, inside the walls.
constexpr PixelArea kStatusArea{50, 575, 1500, 750};

bool hasInk(const kit::Page& page, int left, int right) {
    for (int py = 650; py < 682; ++py)
        for (int px = left; px < right; ++px)
            if (page.at(px, py) != BLACK) return true;
    return false;
}

void drawText(int left, const std::string& text) { outtextxy(left, 650, text.c_str()); }

TEST(StatusLine, ClockShowsTheFrameCountWithTheZeroByFrameNotBySeconds) {
    struct Row {
        int frameCount;
        int minutes, seconds, tenths;
        int secondsX;  // 0: no clock
        bool zeroAt970;
    };
    const Row rows[] = {
        {1, 0, 0, 1, 995, true},     {10, 0, 1, 0, 995, true},    {99, 0, 9, 9, 995, true},
        {100, 0, 10, 0, 970, false}, {599, 0, 59, 9, 970, false}, {600, 1, 0, 0, 970, false},
        {699, 1, 9, 9, 970, false},  {700, 1, 10, 0, 970, false}, {2999, 4, 59, 9, 970, false},
        {3000, 0, 0, 0, 0, false},   {3456, 0, 0, 0, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "frameCount " << row.frameCount);
        resetProgram();
        openGameWindow();

        // What the row says should stand on the line, drawn by hand on page 1.
        setactivepage(1);
        setcolor(CYAN);
        settextstyle(9, HORIZ_DIR, 4);
        drawText(200, "SCORE: ");
        drawText(400, "70");
        drawText(800, "TIME ");
        if (row.secondsX != 0) {
            drawText(935, std::to_string(row.minutes));
            drawText(960, ":");
            drawText(1020, ":");
            drawText(1030, std::to_string(row.tenths));
            if (row.zeroAt970) drawText(970, "0");
            drawText(row.secondsX, std::to_string(row.seconds));
        }
        const kit::Page& expected = kit::headless::page(1);
        ASSERT_TRUE(hasInk(expected, 200, 300)) << "text draws nothing; the check would be empty";
        EXPECT_EQ(hasInk(expected, 935, 1100), row.secondsX != 0);

        setactivepage(0);
        RoundState state{};
        state.score = 70;
        state.frameCount = row.frameCount - 1;
        drawStatusLine(state);
        EXPECT_EQ(state.frameCount, row.frameCount);
        EXPECT_TRUE(samePixels(kit::headless::page(0), expected, kStatusArea));
    }
}

// Food eaten in a frame: the new score lands on the old one at (400, 650) in
// the cyan size-4 text the status line left, also once the clock has stopped.
TEST(StatusLine, EatenFoodScoreIsDrawnInTheStatusLineStyle) {
    for (int frameCount : {10, 3100}) {
        SCOPED_TRACE(testing::Message() << "frameCount " << frameCount);
        RoundDriver round(Easy);
        round.frames(2);
        round.state.frameCount = frameCount;
        round.state.foodX = x[0];
        round.state.foodY = y[0];
        ASSERT_TRUE(round.frame());
        ASSERT_EQ(round.state.score, 10);
        const int drawnOn = kit::headless::activePage();

        setactivepage(2);
        setcolor(CYAN);
        settextstyle(9, HORIZ_DIR, 4);
        drawText(400, "10");
        const kit::Page& expected = kit::headless::page(2);
        const kit::Page& actual = kit::headless::page(drawnOn);
        ASSERT_TRUE(hasInk(expected, 400, 725));
        EXPECT_TRUE(samePixels(actual, expected, {400, 640, 725, 700}));
    }
}

}  // namespace
