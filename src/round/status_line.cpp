#include "round/status_line.h"

#include <cstdio>

#include "graphics.h"
#include "round/cycle.h"

namespace {

constexpr int kTextY = 650;
// The clock is drawn for its first five minutes; its seconds have a leading
// "0" for the first ten.
constexpr int kClockFrames = 5 * kFramesPerMinute;
constexpr int kLeadingZeroFrames = 10 * kFramesPerSecond;

void useStatusStyle() {
    setcolor(CYAN);
    settextstyle(9, HORIZ_DIR, 4);
}

void drawNumber(int left, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    outtextxy(left, kTextY, text);
}

}  // namespace

RoundTime roundTime(int frameCount) {
    return {frameCount / kFramesPerMinute, frameCount / kFramesPerSecond % 60,
            frameCount / kFramesPerTenth % 10};
}

void drawStatusLine(RoundState& state) {
    useStatusStyle();
    outtextxy(200, kTextY, "SCORE: ");
    drawNumber(400, state.score);
    outtextxy(800, kTextY, "TIME ");

    state.frameCount += 1;
    if (state.frameCount >= kClockFrames) return;

    useStatusStyle();
    const RoundTime t = roundTime(state.frameCount);
    drawNumber(935, t.minutes);
    outtextxy(960, kTextY, ":");
    outtextxy(1020, kTextY, ":");
    drawNumber(1030, t.tenths);
    // The leading zero goes by the frame count, not the seconds: from ten
    // seconds on, seconds 0..9 stand alone at 970.
    if (state.frameCount >= kLeadingZeroFrames) {
        drawNumber(970, t.seconds);
    } else {
        outtextxy(970, kTextY, "0");
        drawNumber(995, t.seconds);
    }
}
