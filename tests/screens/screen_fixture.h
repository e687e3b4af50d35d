// The window as the program opens it, with keys answered by a script; for
// tests that run one screen or the flow on their own.
#pragma once

#include <gtest/gtest.h>

#include "graphics.h"
#include "key_script.h"
#include "support/program.h"

constexpr int kFrameColor = LIGHTCYAN, kTextColor = YELLOW, kArrowColor = YELLOW;
constexpr int E = VK_RETURN, U = VK_UP, D = VK_DOWN;

inline void openGameWindow(KeyScript& keys) {
    resetProgram();
    initwindow(1550, 800, "Windows BGI", 0, 0, false, true);
    keys.install();
}
