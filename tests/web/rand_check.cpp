// Built by the browser build (rand_check) and run in node by the browser
// tests: the rand() that the browser build links is the one in glibc_rand.cpp,
// not its C library's own. (web_tests checks that generator against the
// desktop's rand().) Exit status 0 when the first 1000 values agree.
#include <cstdio>
#include <cstdlib>

#include "glibc_random.h"

int main() {
    kit::GlibcRandom desktop;
    int mismatches = 0;
    for (int i = 0; i < 1000; ++i) mismatches += std::rand() != desktop.next();
    std::srand(7);
    desktop.reseed(7);
    for (int i = 0; i < 1000; ++i) mismatches += std::rand() != desktop.next();
    std::printf("%d of 2000 values differ\n", mismatches);
    return mismatches == 0 ? 0 : 1;
}
