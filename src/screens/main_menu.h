// The main menu: START GAME, REGULAMENT, EXIT in a frame, with a pointer.
// Called by the screen flow, and by the difficulty menu's back entry and
// the rules screen on their Enter.
#pragma once

// The main menu's result; its values are the menu's cursor positions.
enum MenuChoice { MenuStartGame = 0, MenuRules = 1, MenuExit = 2 };

// Runs the menu from START GAME until a cycle finds Enter; that cycle is
// still drawn, navigated and waited out, and its cursor is returned.
MenuChoice meniu_principal_generare(int frameColor, int textColor, int arrowColor);

// Drawing steps of one cycle; each draws once on the active page.
void menu(int frameColor, int textColor);  // frame and the four texts
void arrow_1(int color);                   // pointer at START GAME
void arrow_2(int color);                   // pointer at REGULAMENT
void arrow_3(int color);                   // pointer at EXIT
