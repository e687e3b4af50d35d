// Pictures compared in tests, so that a failure says what differs: the
// first differing pixel and both colour numbers, as the golden comparisons
// do (golden.h).
#pragma once

#include <gtest/gtest.h>

#include "page.h"

// left <= x < right, top <= y < bottom.
struct PixelArea {
    int left, top, right, bottom;
};

// Whether `actual` and `expected` hold the same colours over `area`; a
// failure counts the differing pixels and names the first, row by row.
::testing::AssertionResult samePixels(const kit::Page& actual, const kit::Page& expected,
                                      PixelArea area);

// A pixel's colour number as an int, so that a failing EXPECT_EQ prints 14
// rather than the character '\xE'.
inline int colourAt(const kit::Page& page, int x, int y) { return page.at(x, y); }
