// The rules screen. Run by the screen flow after REGULAMENT.
#pragma once

#include "screens/main_menu.h"

// Shows the rules until Enter, which it reads only after each cycle's wait,
// then runs the main menu at once and returns that menu's choice.
MenuChoice runRulesScreen(int frameColor, int textColor, int arrowColor);

// Draws the rules' eleven texts once on the active page.
void menu_regulament(int textColor);
