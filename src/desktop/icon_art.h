// The game's icon: a corner of a round on an 8 by 8 grid of cells: the
// black field inside its cyan wall frame, a short red snake and, ahead of
// its head, the red food cell. tools/make_icons draws it for the installed
// icon theme; window_icon.cpp draws it for the window at start.
#pragma once

#include <string>
#include <vector>

namespace desktop {

constexpr int kIconGrid = 8;  // cells across and down

// The icon, size by size pixels as colour numbers (graphics.h), row by row.
// size must be a positive multiple of kIconGrid, so every cell covers whole
// pixels.
std::vector<unsigned char> drawIcon(int size);

// The same picture as an SVG document, for the scalable icon.
std::string iconSvg();

// Colour numbers as opaque RGBA bytes, 4 per pixel, in the window's colours.
std::vector<unsigned char> toRgba(const std::vector<unsigned char>& colours);

}  // namespace desktop
