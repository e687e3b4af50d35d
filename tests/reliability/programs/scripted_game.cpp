// The whole game on the headless backend, keys from a named script: for runs
// under valgrind, with a broken console, or with the fonts taken away.
// usage: scripted_game SCRIPT [--pictures]
// Writes what the game writes; the exit status is the game's. --pictures adds
// one line on stderr at the end: how many pictures the window would have
// shown and a digest of them all, with the moments they were shown.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "headless.h"
#include "key_scripts.h"
#include "screens/program.h"

namespace {

std::uint64_t pictures = 0;
std::uint64_t digest = 1469598103934665603ull;  // FNV-1a over every picture and its moment

void add(std::uint64_t value) { digest = (digest ^ value) * 1099511628211ull; }

}  // namespace

int main(int argc, char** argv) {
    const KeyScript* script = argc >= 2 ? findKeyScript(argv[1]) : nullptr;
    const bool showPictures = argc == 3 && std::strcmp(argv[2], "--pictures") == 0;
    if (script == nullptr || argc > 3 || (argc == 3 && !showPictures)) {
        std::fprintf(stderr, "usage: scripted_game SCRIPT [--pictures], SCRIPT one of:");
        for (const KeyScript& s : keyScripts()) std::fprintf(stderr, " %s", s.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    schedule(*script);
    if (showPictures)
        kit::headless::onShown([](const kit::Page& picture, long long atMs) {
            ++pictures;
            add(static_cast<std::uint64_t>(atMs));
            for (std::uint8_t p : picture.pixels) add(p);
        });
    const int status = runProgram();
    if (showPictures) std::fprintf(stderr, "%llu pictures, digest %016llx\n", static_cast<unsigned long long>(pictures),
                                   static_cast<unsigned long long>(digest));
    return status;
}
