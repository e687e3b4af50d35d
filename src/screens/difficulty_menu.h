// The difficulty menu: USOR, DIFICIL and a back entry. Run by the screen
// flow after START GAME in the main menu.
#pragma once

#include "screens/main_menu.h"

// difficultyChoice values: the back entry and the two levels.
enum DifficultyEntry { DifficultyBack = 0, DifficultyEasy = 1, DifficultyHard = 2 };

struct DifficultyResult {
    int difficultyChoice;   // the cursor at the Enter that ended the menu
    MenuChoice menuChoice;  // only for DifficultyBack: what its main menu returned
};

// Runs the menu from USOR until a cycle finds Enter. On the back entry it
// calls the main menu itself, before that cycle's wait.
DifficultyResult runDifficultyMenu(int frameColor, int textColor, int arrowColor);

// Drawing steps of one cycle; each draws once on the active page.
void menu_dificultate(int textColor);  // title, USOR, DIFICIL, back entry
void box_back();                       // highlight around the back entry
void box_to_easy();                    // highlight around USOR
void box_to_dificult();                // highlight around DIFICIL
