// The program on the headless backend, for tests, benchmarks and tools that
// run the game or its parts in-process.
#pragma once

// Puts the program back to its start: the kit as before initwindow (headless,
// clock 0, no keys), the body store zeroed, rand() as if never seeded, no
// report kept. Call before each game, round or screen that must start afresh.
void resetProgram();

// Opens the window as the program does at its start: 1550 x 800, titled
// "Windows BGI", at the screen's corner, close flag set. For code that runs
// a screen or a round without runProgram().
void openGameWindow();
