// Whole games as timed key scripts, each played from program start on the
// headless backend through the kit's own key latch. Shared by the
// determinism test and the scripted_game program (valgrind, broken console,
// missing fonts).
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/play/key_script.h"

struct ScriptedGame {
    const char* name;
    KeyScript keys;
    const char* lastLine;  // the last line before the closing line, or "" for EXIT
};

const std::vector<ScriptedGame>& scriptedGames();
const ScriptedGame* findScriptedGame(std::string_view name);  // null when unknown

// The pictures a game shows, as its window would show them: how many, and
// one digest of them all with the moments they were shown. Recording runs
// from the call to the kit's next reset.
struct ShownPictures {
    std::uint64_t count = 0;
    std::uint64_t digest = 1469598103934665603ull;  // FNV-1a
    std::set<std::uint64_t> distinct;               // a fingerprint of each different picture
};
void recordShownPictures(ShownPictures& into);
std::string summary(const ShownPictures& pictures);  // "<count> pictures, digest <16 hex digits>"
