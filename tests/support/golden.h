// Golden files: a page compared pixel for pixel with tests/golden/<name>.png,
// a text byte for byte with tests/golden/<name>. On a mismatch the actual
// picture or text is written to the build's tests/actual folder (a picture
// with a diff: mismatches in white on a dimmed copy of the golden), and the
// message names both files, the first difference and the command that
// rewrites the goldens. A missing golden fails; SNAKE_UPDATE_GOLDENS=1 in
// the environment (as scripts/update-goldens.sh sets it) rewrites the
// goldens instead of comparing, except under CI (CI set), where it fails
// the test program.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "page.h"

// How a mismatch message ends: the command that rewrites every golden.
inline constexpr const char* kUpdateGoldens =
    "scripts/update-goldens.sh rewrites the goldens, if the change is meant";

// SNAKE_UPDATE_GOLDENS is set: goldens are being rewritten, not compared.
bool updatingGoldens();

::testing::AssertionResult matchesGolden(const kit::Page& page, const std::string& name);
// `name` with its extension, as "round/easy_no_key.txt".
::testing::AssertionResult matchesGoldenText(const std::string& text, const std::string& name);
