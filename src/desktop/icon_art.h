// The game's icon: a corner of a round on an 8 by 8 grid of cells: the
// black field inside its cyan wall frame, a short red snake and, ahead of
// its head, the red food cell. tools/make_icons draws it for the installed
// icon theme; window_icon.cpp draws it for the window at start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "page.h"

namespace desktop {

constexpr int kIconGrid = 8;  // cells across and down

// The icon drawn on a size by size page. size must be a positive multiple of
// kIconGrid, so every cell covers whole pixels.
kit::Page drawIcon(int size);

// The same picture as an SVG document, for the scalable icon.
std::string iconSvg();

// The page's pixels as opaque RGBA bytes, 4 per pixel, row by row.
std::vector<std::uint8_t> toRgba(const kit::Page& page);

}  // namespace desktop
