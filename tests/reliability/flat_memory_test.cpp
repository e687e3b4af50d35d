// A long game must not grow: the text style is selected up to three times a
// cycle and pages flip every frame for as long as the game runs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "graphics.h"
#include "support/program.h"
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

long long grown(std::size_t before, std::size_t after) {
    return static_cast<long long>(after) - static_cast<long long>(before);
}

TEST(FlatMemory, AMillionTextStyleSelectionsAndAHundredThousandPageFlips) {
    resetProgram();
    initwindow(1550, 800, "Windows BGI", 0, 0, false, true);
    auto select = [](int i) { settextstyle(9, HORIZ_DIR, 3 + i % 4); };
    auto flip = [](int i) {
        setactivepage(i % 2);
        setvisualpage(1 - i % 2);
        setfillstyle(SOLID_FILL, RED);
        bar(400 + i % 100, 300, 410 + i % 100, 310);
        setcolor(CYAN);
        settextstyle(9, HORIZ_DIR, 4);
        outtextxy(400, 650, i % 2 ? "SCORE: " : "1230");
        delay(100);
    };
    for (int i = 0; i < 100; ++i) {  // every size, page and glyph used once
        select(i);
        flip(i);
    }
    const kit::text::CacheStats cacheBefore = kit::text::cacheStats();
    const std::size_t heapBefore = heapInUse();

    for (int i = 0; i < 1'000'000; ++i) select(i);
    const std::size_t heapAfterSelections = heapInUse();
    for (int i = 0; i < 100'000; ++i) flip(i);
    const std::size_t heapAfterFlips = heapInUse();

    const kit::text::CacheStats cacheAfter = kit::text::cacheStats();
    EXPECT_EQ(cacheAfter.faceLoads, cacheBefore.faceLoads);
    EXPECT_EQ(cacheAfter.sizesPrepared, cacheBefore.sizesPrepared);
    EXPECT_EQ(cacheAfter.glyphsRendered, cacheBefore.glyphsRendered);
    EXPECT_EQ(cacheAfter.cacheBytes, cacheBefore.cacheBytes);
    // One small allocation per call would add up to megabytes.
    EXPECT_LT(std::llabs(grown(heapBefore, heapAfterSelections)), 4096);
    EXPECT_LT(std::llabs(grown(heapAfterSelections, heapAfterFlips)), 4096);
}

}  // namespace
