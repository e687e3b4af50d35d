// Writes the game's icons. The desktop build runs it for the icon theme (the
// 64 and 256 pixel PNGs and the scalable SVG), the browser build for the web
// app's manifest (192 and 512 pixel PNGs, and a 512 pixel maskable one whose
// art keeps inside the circle a launcher may cut it to).
//
//   make_icons <png-64> <png-256> <svg>
//   make_icons --web <png-192> <png-512> <maskable-png-512>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "desktop/icon_art.h"
#include "page_png.h"

namespace {

// The icon on a page of its size.
kit::Page icon(int size) {
    kit::Page page(size, size);
    page.pixels = desktop::drawIcon(size);
    return page;
}

// The art at size `art`, centred on a black `size` page: launchers cut a
// maskable icon to a shape that keeps at least the middle circle of 80 % of
// its width, and a square of 288 / 512 of the width fits inside that.
kit::Page maskable(int size, int art) {
    kit::Page page(size, size);  // black
    const kit::Page drawn = icon(art);
    const int offset = (size - art) / 2;
    for (int y = 0; y < art; ++y) std::memcpy(page.row(offset + y) + offset, drawn.row(y), art);
    return page;
}

bool write(const kit::Page& page, const char* path) {
    if (kit::writePng(page, path)) return true;
    std::fprintf(stderr, "make_icons: cannot write %s\n", path);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--web") == 0) {
        const bool written = write(icon(192), argv[2]) && write(icon(512), argv[3]) &&
                             write(maskable(512, 288), argv[4]);
        return written ? 0 : 1;
    }
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: make_icons <png-64> <png-256> <svg>\n"
                     "       make_icons --web <png-192> <png-512> <maskable-png-512>\n");
        return 2;
    }
    if (!write(icon(64), argv[1]) || !write(icon(256), argv[2])) return 1;
    std::ofstream svg(argv[3], std::ios::binary);
    svg << desktop::iconSvg();
    if (!svg.flush()) {
        std::fprintf(stderr, "make_icons: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
