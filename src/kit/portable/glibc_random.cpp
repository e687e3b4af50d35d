#include "glibc_random.h"

namespace kit {

void GlibcRandom::reseed(unsigned seed) {
    // Schrage's method for 16807 * word mod (2^31 - 1). The word starts as
    // the seed read as a signed 32-bit number (which matters only for seeds
    // past 2^31) and is computed in 64 bits, as the desktop does.
    std::int64_t word = static_cast<std::int32_t>(seed == 0 ? 1 : seed);
    r_[0] = static_cast<std::uint32_t>(word);
    for (int k = 1; k < kDegree; ++k) {
        const std::int64_t hi = word / 127773;
        const std::int64_t lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0) word += 2147483647;
        r_[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(word);
    }
    // r[31..33] repeat r[0..2], which the ring already holds in those places;
    // r[34] is the first word to compute. Then 310 results are dropped.
    i_ = 34 % kDegree;
    for (int k = 0; k < 10 * kDegree; ++k) next();
}

int GlibcRandom::next() {
    // The ring's place i holds r[i - 31] until overwritten with r[i].
    const auto here = static_cast<std::size_t>(i_);
    const auto back3 = static_cast<std::size_t>((i_ + kDegree - kSeparation) % kDegree);
    r_[here] += r_[back3];
    const int result = static_cast<int>(r_[here] >> 1);
    i_ = (i_ + 1) % kDegree;
    return result;
}

}  // namespace kit
