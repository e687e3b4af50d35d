// How big the game's window is, where it goes and where the picture lies in
// it, so that the window fits the screen it meets. Plain arithmetic, no SDL:
// the SDL window calls these when it opens and whenever its size changes.
#pragma once

namespace kit::sdl {

struct Size {
    int width;
    int height;
    bool operator==(const Size&) const = default;
};

struct Area {
    int x;
    int y;
    int width;
    int height;
    bool operator==(const Area&) const = default;
};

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

// The largest area of the picture's shape in a drawing area of `window`
// size, centred: the whole window when the shapes match, bars beside or
// above and below it when they do not. Never empty.
Area pictureArea(Size window, Size picture);

}  // namespace kit::sdl
