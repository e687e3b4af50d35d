// A small picture drawn through the kit in a real window, for the window
// tests. Page 0 holds the demo, page 1 another picture; Enter swaps them.
// Every cycle queries the game's five keys, waits delay(100) (--delay MS for
// another wait) and reports on stderr:
//   shows <page> waited <microseconds the delay took> keys <codes read, or ->
// once the cycle's delay has presented the page. stdout gets one line that
// is never flushed by hand, so it reaches stdout only if the program ends
// normally (after --seconds, default 30) and not when the window is closed.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graphics.h"
#include "sdl_icon.h"
#include "video_driver.h"

namespace {

void drawDemo() {
    cleardevice();
    setfillstyle(SOLID_FILL, GREEN);
    bar(100, 100, 200, 150);
    setcolor(LIGHTCYAN);
    rectangle(300, 100, 400, 180);
    // The menu pointer's shape: a white outline around a yellow fill.
    const int arrow[] = {500, 100, 560, 125, 500, 150, 500, 100};
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, YELLOW);
    fillpoly(4, arrow);
    // Text over a red bar: its cell must cover the red with black.
    setfillstyle(SOLID_FILL, RED);
    bar(80, 280, 600, 400);
    setcolor(YELLOW);
    settextstyle(9, HORIZ_DIR, 4);
    outtextxy(100, 300, "START GAME");
}

void drawOther() {
    setfillstyle(SOLID_FILL, BLUE);
    bar(0, 0, 1550, 800);
    // In the last, narrower column of tiles and the last row.
    setfillstyle(SOLID_FILL, WHITE);
    bar(1500, 760, 1550, 800);
}

void setIcon() {
    std::vector<std::uint8_t> rgba(16 * 16 * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i + 1] = 200;  // green
        rgba[i + 3] = 255;
    }
    kit::sdl::setWindowIcon(rgba.data(), 16, 16);
}

}  // namespace

int main(int argc, char** argv) {
    int left = 0;
    int top = 0;
    int seconds = 30;
    int ms = 100;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--at") == 0) std::sscanf(argv[i + 1], "%d,%d", &left, &top);
        else if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--delay") == 0) ms = std::atoi(argv[i + 1]);
    }

    setIcon();
    // The delay test runs it under SDL's dummy driver too, where SDL's own
    // wait serves the window.
    kit::sdl::video_driver::allowUnseen();
    initwindow(1550, 800, "Windows BGI", left, top, false, true);
    drawDemo();
    setactivepage(1);
    drawOther();
    setactivepage(0);
    std::printf("window_demo ended by itself\n");

    struct Key {
        int code;
        const char* name;
    };
    const Key keys[] = {
        {VK_RETURN, "0D"}, {VK_LEFT, "25"}, {VK_UP, "26"}, {VK_RIGHT, "27"}, {VK_DOWN, "28"}};
    int visual = 0;
    using Clock = std::chrono::steady_clock;
    for (auto end = Clock::now() + std::chrono::seconds(seconds); Clock::now() < end;) {
        std::string read;
        bool enter = false;
        for (const Key& key : keys) {
            if (GetAsyncKeyState(key.code) == 0) continue;
            enter = enter || key.code == VK_RETURN;
            read += read.empty() ? "" : " ";
            read += key.name;
        }
        if (enter) {
            visual = 1 - visual;
            setvisualpage(visual);
        }
        const auto called = Clock::now();
        delay(ms);
        const auto waited =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - called);
        std::fprintf(stderr, "shows %d waited %lld keys %s\n", visual,
                     static_cast<long long>(waited.count()), read.empty() ? "-" : read.c_str());
    }
    return 0;
}
