// rand() and srand() in the browser and on Windows, replacing their C
// libraries': the Linux C library's generator (glibc_random.h), so that the
// food lands on the same cells as on Linux. Defined here, the linker takes
// these and never pulls the C library's own.
#include <cstdlib>

#include "glibc_random.h"

namespace {

kit::GlibcRandom& generator() {
    static kit::GlibcRandom g;
    return g;
}

}  // namespace

extern "C" int rand(void) { return generator().next(); }

extern "C" void srand(unsigned seed) { generator().reseed(seed); }
