// Touch screens: a finished touch on the picture (or anywhere but the
// on-screen buttons) becomes one key press. A swipe is one press of the
// arrow it points along, a tap one press of Enter; TouchKeys holds the key
// through a cycle, so the game reads it through the same key latch as the
// keyboard. Called by the web backend when the touch's finger lifts.
#pragma once

namespace kit::web {

// Distances in CSS pixels, whatever the canvas's scale.
constexpr double kSwipeDistance = 30;  // a swipe travels at least this far
constexpr double kTapSlack = 10;       // a tap wanders less than this

// The virtual key of a touch that moved by (dx, dy) (y downwards) from where
// it began, or 0 when it was neither a tap nor a clear swipe: it moved
// between the two limits, or as much across as along.
int keyOfTouch(double dx, double dy);

}  // namespace kit::web
