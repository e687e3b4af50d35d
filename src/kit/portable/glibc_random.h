// The desktop C library's rand(): an additive feedback generator over 31
// words, r[i] = r[i-3] + r[i-31] (mod 2^32), seeded by the multiplicative
// generator r[i] = 16807 * r[i-1] (mod 2^31 - 1); the first 310 results are
// dropped and each result is r[i] >> 1. The game never seeds it, so the food
// lands on the same cells in every run; the browser's and Windows' C
// libraries have other generators, and glibc_rand.cpp puts this one in their
// place so that the food lands where it does on the Linux desktop.
#pragma once

#include <array>
#include <cstdint>

namespace kit {

class GlibcRandom {
public:
    explicit GlibcRandom(unsigned seed = 1) { reseed(seed); }

    // As srand(seed); 0 counts as 1, as there.
    void reseed(unsigned seed);
    // As rand(): 0 .. 2^31 - 1.
    int next();

private:
    static constexpr int kDegree = 31;
    static constexpr int kSeparation = 3;
    std::array<std::uint32_t, kDegree> r_{};
    int i_ = 0;  // index of the next r[i] in the ring, i mod 31
};

}  // namespace kit
