// The levels as tests go through and name them: every level the game has,
// each by the name its row gives it (USOR, DIFICIL).
#pragma once

#include <array>

#include "round/levels.h"

// Every Level, in their order.
inline std::array<Level, kLevelCount> allLevels() {
    std::array<Level, kLevelCount> levels{};
    for (int i = 0; i < kLevelCount; ++i)
        levels[static_cast<std::size_t>(i)] = static_cast<Level>(i);
    return levels;
}

inline const char* levelName(Level level) { return levelSpec(level).name; }
