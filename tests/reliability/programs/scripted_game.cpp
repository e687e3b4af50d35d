// The whole game on the headless backend, keys from a named script: for runs
// under valgrind, with a broken console, with the fonts taken away, or in a
// process of its own for the determinism test.
// usage: scripted_game SCRIPT [--pictures]
// Writes what the game writes; the exit status is the game's, as main()
// ends it (programended). --pictures adds
// one line on stderr at the end: how many pictures the window would have
// shown and a digest of them all, with the moments they were shown.
#include <cstdio>
#include <cstring>

#include "graphics.h"
#include "screens/program.h"
#include "scripted_games.h"

int main(int argc, char** argv) {
    const ScriptedGame* game = argc >= 2 ? findScriptedGame(argv[1]) : nullptr;
    const bool showPictures = argc == 3 && std::strcmp(argv[2], "--pictures") == 0;
    if (game == nullptr || argc > 3 || (argc == 3 && !showPictures)) {
        std::fprintf(stderr, "usage: scripted_game SCRIPT [--pictures], SCRIPT one of:");
        for (const ScriptedGame& g : scriptedGames()) std::fprintf(stderr, " %s", g.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    schedule(game->keys);
    ShownPictures pictures;
    if (showPictures) recordShownPictures(pictures);
    const int status = runProgram();
    if (showPictures) std::fprintf(stderr, "%s\n", summary(pictures).c_str());
    return programended(status);
}
