#include <cstddef>

#include "graphics.h"
#include "page.h"

namespace kit {

const std::array<Rgb, 16> kPalette = {{
    {0, 0, 0},        // BLACK
    {0, 0, 128},      // BLUE
    {0, 128, 0},      // GREEN
    {0, 128, 128},    // CYAN
    {128, 0, 0},      // RED
    {128, 0, 128},    // MAGENTA
    {128, 128, 0},    // BROWN
    {192, 192, 192},  // LIGHTGRAY
    {128, 128, 128},  // DARKGRAY
    {128, 128, 255},  // LIGHTBLUE
    {128, 255, 128},  // LIGHTGREEN
    {128, 255, 255},  // LIGHTCYAN
    {255, 128, 128},  // LIGHTRED
    {255, 128, 255},  // LIGHTMAGENTA
    {255, 255, 0},    // YELLOW
    {255, 255, 255},  // WHITE
}};

}  // namespace kit

// Here rather than in graphics.cpp, so that a tool drawing the icon links no
// backend.
void colorrgb(int color, unsigned char rgb[3]) {
    const kit::Rgb c = kit::kPalette[static_cast<std::size_t>(color & 15)];
    rgb[0] = c.r;
    rgb[1] = c.g;
    rgb[2] = c.b;
}
