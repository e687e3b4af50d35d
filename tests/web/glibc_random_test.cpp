// The browser's rand() is the desktop C library's, value for value, so the
// food lands on the same cells in both.
#include <gtest/gtest.h>

#include <cstdlib>

#include "glibc_random.h"

namespace {

TEST(GlibcRandom, MatchesTheHostRandForEverySeedKind) {
    // 1 is the game's (never seeded); 0 counts as 1; the others cover a
    // plain seed, the largest signed one and those past it.
    const unsigned seeds[] = {1, 0, 12345, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
    for (unsigned seed : seeds) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        kit::GlibcRandom web(seed);
        int mismatches = 0;
        for (int i = 0; i < 1000; ++i) mismatches += web.next() != std::rand();
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(GlibcRandom, ReseedingStartsTheSequenceAgain) {
    kit::GlibcRandom web;
    const int first = web.next();
    web.next();
    web.reseed(1);
    EXPECT_EQ(web.next(), first);
}

}  // namespace
