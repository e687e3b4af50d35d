// The program: opens the window, runs the screens and, when a level is
// chosen, the round. Called by main() and by whole-program tests.
#pragma once

// The game window's title; the report's message window bears it too.
constexpr const char* kWindowTitle = "Windows BGI";
// Its drawing area, the pages' size.
constexpr int kWindowWidth = 1550;
constexpr int kWindowHeight = 800;

// Returns the program's exit status (0 on both of its ends).
int runProgram();
