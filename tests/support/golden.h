// Golden images: a page compared pixel for pixel with tests/golden/<name>.png.
// On a mismatch the actual picture and a diff (mismatches in white on a
// dimmed copy of the golden) are written to the build's tests/actual folder.
// A missing golden fails; SNAKE_UPDATE_GOLDENS=1 in the environment
// rewrites the goldens instead of comparing, except under CI (CI set), where
// it fails the test program.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "page.h"

::testing::AssertionResult matchesGolden(const kit::Page& page, const std::string& name);
