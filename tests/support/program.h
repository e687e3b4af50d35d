// Whole-program helpers for headless tests.
#pragma once

#include <functional>
#include <string>

#include "support/play/headless_program.h"

// Runs fn and returns what it wrote to stdout.
std::string captureStdout(const std::function<void()>& fn);
