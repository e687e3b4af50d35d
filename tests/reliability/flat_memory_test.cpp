// A long game must not grow: the text style is selected up to three times a
// cycle and pages flip every frame for as long as the game runs. Each
// workload runs long after a warm-up that has seen every size, page and
// glyph it uses; the font caches and the heap must stay as they were.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "graphics.h"
#include "support/play/headless_program.h"
#include "text.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
namespace {
std::size_t heapInUse() { return __sanitizer_get_current_allocated_bytes(); }
}  // namespace
#else
#include <malloc.h>
namespace {
std::size_t heapInUse() { return mallinfo2().uordblks; }
}  // namespace
#endif

namespace {

TEST(FlatMemory, LongRunsOfTextStylesTextsAndPageFlips) {
    resetProgram();
    openGameWindow();
    kit::Page page(1550, 800);
    const char* status[] = {"SCORE: ", "120", "TIME ", "1",       ":",
                            "05",      ".",   "7",     "LEVEL: ", "DIFICIL"};

    struct Workload {
        const char* name;
        int times;
        std::function<void(int)> step;
    };
    const Workload workloads[] = {
        {"text style selections", 1'000'000, [](int i) { settextstyle(9, HORIZ_DIR, 3 + i % 4); }},
        {"frames: a bar and a text on the hidden page, then a flip", 100'000,
         [](int i) {
             setactivepage(i % 2);
             setvisualpage(1 - i % 2);
             setfillstyle(SOLID_FILL, RED);
             bar(400 + i % 100, 300, 410 + i % 100, 310);
             setcolor(CYAN);
             settextstyle(9, HORIZ_DIR, 4);
             outtextxy(400, 650, i % 2 ? "SCORE: " : "1230");
             delay(100);
         }},
        {"the text module: three selections and two texts, one clipped", 100'000,
         [&](int i) {
             kit::text::select(4);
             kit::text::select(3 + i % 4);
             kit::text::select(6);
             const char* t = status[i % 10];
             kit::text::draw(page, 200 + 13 * (i % 50), 650, 4, t, 3);
             kit::text::draw(page, -20, 790, 3 + i % 4, t, 14);
         }},
    };
    for (const Workload& w : workloads) {
        SCOPED_TRACE(w.name);
        // Long enough for every bounded store to fill (the glyph caches, the
        // pages' drawing logs), short beside the run that follows.
        for (int i = 0; i < w.times / 10; ++i) w.step(i);
        const kit::text::CacheStats cacheBefore = kit::text::cacheStats();
        const std::size_t heapBefore = heapInUse();
        for (int i = 0; i < w.times; ++i) w.step(i);
        const std::size_t heapAfter = heapInUse();
        const kit::text::CacheStats cacheAfter = kit::text::cacheStats();

        EXPECT_EQ(cacheAfter.faceLoads, cacheBefore.faceLoads);
        EXPECT_EQ(cacheAfter.sizesPrepared, cacheBefore.sizesPrepared);
        EXPECT_EQ(cacheAfter.glyphsRendered, cacheBefore.glyphsRendered);
        EXPECT_EQ(cacheAfter.cacheBytes, cacheBefore.cacheBytes);
        // One small allocation per step would add up to megabytes.
        EXPECT_LT(
            std::llabs(static_cast<long long>(heapAfter) - static_cast<long long>(heapBefore)),
            4096);
    }
}

}  // namespace
