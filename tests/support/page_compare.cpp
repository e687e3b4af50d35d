/*
 * Counts the differing pixels of two pages over a half-open area and remembers the first, row by
 * row; both pages must cover the area, as sizes are not compared here.
 */
#include "page_compare.h"

::testing::AssertionResult samePixels(const kit::Page& actual, const kit::Page& expected,
                                      PixelArea area) {
    long differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (actual.at(x, y) != expected.at(x, y) && differing++ == 0) {
                firstX = x;
                firstY = y;
            }
    // Returns before the message reads pixels at firstX and firstY, which are still -1 here; an
    // empty area passes too.
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << differing << " pixels differ in (" << area.left << ", " << area.top << ")-("
           << area.right << ", " << area.bottom << "), first at (" << firstX << ", " << firstY
           << "): actual " << colourAt(actual, firstX, firstY) << ", expected "
           << colourAt(expected, firstX, firstY);
}
