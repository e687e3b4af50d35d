// Writes the game's icons for the desktop's icon theme: the 64 and 256 pixel
// PNGs and the scalable SVG. The build runs it; the install rules pick up
// its output.
//
//   make_icons <png-64> <png-256> <svg>
#include <cstdio>
#include <fstream>

#include "desktop/icon_art.h"
#include "page_png.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_icons <png-64> <png-256> <svg>\n");
        return 2;
    }
    const struct {
        int size;
        const char* path;
    } pngs[] = {{64, argv[1]}, {256, argv[2]}};
    for (const auto& png : pngs) {
        kit::Page page(png.size, png.size);
        page.pixels = desktop::drawIcon(png.size);
        if (!kit::writePng(page, png.path)) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", png.path);
            return 1;
        }
    }
    std::ofstream svg(argv[3], std::ios::binary);
    svg << desktop::iconSvg();
    if (!svg.flush()) {
        std::fprintf(stderr, "make_icons: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
