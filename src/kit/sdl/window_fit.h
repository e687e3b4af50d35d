// How big the game's window is, where it goes and where the picture lies in
// it, so that the window fits the screen it meets. Plain arithmetic, no SDL:
// the SDL window calls these when it opens and whenever its size changes.
#pragma once

#include "geometry.h"

namespace kit::sdl {

using kit::Area;
using kit::Size;

// What the window manager's frame adds around the drawing area.
struct Frame {
    int left;
    int top;
    int right;
    int bottom;
};

// The window's drawing area for a picture of `picture` size: the picture
// times `scale` when the usable area holds that with the frame around it,
// else the largest size of the picture's shape that it does hold.
Size windowSize(Size picture, double scale, Area usable, Frame frame);

// Where the drawing area's top-left corner goes so that the framed window's
// outer corner is at `left`, `top`, moved as little as keeps the framed
// window on the usable area (to its top-left corner if it is larger).
void windowPlace(int left, int top, Size size, Area usable, Frame frame, int& x, int& y);

// No side of the window's drawing area is ever larger: at four bytes a
// pixel a surface of that size on each side stays within the 2 GiB that
// SDL's sizes (plain ints) can count, where a larger one wraps around and
// SDL hands back a buffer far smaller than the window it is for.
constexpr int kMaxWindowSide = 16384;

// The largest drawing area the window may take on a desktop that spans
// `desktop` (every screen together): no larger than the desktop, where
// nobody would see the rest, but always room for `least` (the size it
// opened at), and never a side over kMaxWindowSide.
Size windowLimit(Area desktop, Size least);

// `size` brought within `limit`, side by side.
Size withinLimit(Size size, Size limit);

// Whether a window surface of `size` that SDL describes with `pitch` bytes a
// row and `bytesPerPixel` can be drawn on as it says: rows long enough for
// their pixels, sides within kMaxWindowSide, and the whole within 2 GiB.
bool surfaceHolds(Size size, int pitch, int bytesPerPixel);

// The largest area of the picture's shape in a drawing area of `window`
// size, centred: the whole window when the shapes match, bars beside or
// above and below it when they do not. Never empty.
Area pictureArea(Size window, Size picture);

}  // namespace kit::sdl
