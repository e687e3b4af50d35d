// The window as the program opens it, with keys answered from a script; for
// tests that run one screen or the flow on their own.
#pragma once

#include <gtest/gtest.h>

#include "graphics.h"
#include "query_log.h"
#include "support/play/headless_program.h"

constexpr int kFrameColor = LIGHTCYAN, kTextColor = YELLOW, kArrowColor = YELLOW;
constexpr int E = VK_RETURN, U = VK_UP, D = VK_DOWN;

inline void openGameWindow(QueryLog& keys) {
    resetProgram();
    openGameWindow();
    keys.install();
}
