// The browser's rand() and srand(), replacing its C library's: the desktop
// C library's generator (glibc_random.h), so that the food lands on the
// same cells as on the desktop. Defined here, the linker takes these and
// never pulls the C library's own.
#include <cstdlib>

#include "glibc_random.h"

namespace {

kit::web::GlibcRandom& generator() {
    static kit::web::GlibcRandom g;
    return g;
}

}  // namespace

extern "C" int rand(void) { return generator().next(); }

extern "C" void srand(unsigned seed) { generator().reseed(seed); }
