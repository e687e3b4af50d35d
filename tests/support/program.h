// Whole-program helpers for headless tests.
#pragma once

#include <functional>
#include <string>

// Puts the program back to its start: the kit as before initwindow (headless,
// clock 0, no keys), the body store zeroed, rand() as if never seeded.
void resetProgram();

// Runs fn and returns what it wrote to stdout.
std::string captureStdout(const std::function<void()>& fn);
