// The levels as tests go through and name them: every level the game has,
// each by the name its row gives it (USOR, DIFICIL), and the Downs that take
// the difficulty menu from USOR, where it opens, to a level's entry.
#pragma once

#include <array>

#include "round/levels.h"
#include "screens/difficulty_menu.h"

// Every Level, in their order.
inline std::array<Level, kLevelCount> allLevels() {
    std::array<Level, kLevelCount> levels{};
    for (int i = 0; i < kLevelCount; ++i)
        levels[static_cast<std::size_t>(i)] = static_cast<Level>(i);
    return levels;
}

inline const char* levelName(Level level) { return levelSpec(level).name; }

// One Down a cycle, from USOR.
constexpr int downsTo(Level level) { return entryOfLevel(level) - DifficultyEasy; }
