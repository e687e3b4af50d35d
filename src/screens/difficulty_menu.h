// The difficulty menu: an entry for each level and a back entry. Run by the
// screen flow after START GAME in the main menu.
#pragma once

#include "round/round.h"
#include "screens/main_menu.h"

// difficultyChoice values: the back entry, then the levels in Level's order.
enum DifficultyEntry { DifficultyBack = 0, DifficultyEasy = 1 + Easy, DifficultyHard = 1 + Hard };
constexpr int kDifficultyEntries = 1 + kLevelCount;

// The level an entry other than the back one stands for, and back.
constexpr Level levelOfEntry(int difficultyChoice) {
    return static_cast<Level>(difficultyChoice - 1);
}
constexpr int entryOfLevel(Level level) { return 1 + level; }

struct DifficultyResult {
    int difficultyChoice;   // the cursor at the Enter that ended the menu
    MenuChoice menuChoice;  // only for DifficultyBack: what its main menu returned
};

// Runs the menu from USOR until a cycle finds Enter. On the back entry it
// calls the main menu itself, before that cycle's wait.
DifficultyResult runDifficultyMenu(int frameColor, int textColor, int arrowColor);

// Drawing steps of one cycle; each draws once on the active page.
void menu_dificultate(int textColor);  // title, the levels' names, back entry
void box_back();                       // highlight around the back entry
void box_to_easy();                    // highlight around USOR
void box_to_dificult();                // highlight around DIFICIL
