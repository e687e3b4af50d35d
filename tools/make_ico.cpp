// Writes the game's icon for Windows: an .ico holding the icon art at the
// sizes Explorer, the taskbar and the window's title bar ask for, each as a
// 32-bit RGBA PNG (Windows reads PNG entries since Vista). The Windows build
// runs it (a native program, from a native build folder) and compiles the
// file into snake.exe's resources.
//
//   make_ico <icon.ico>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include "desktop/icon_art.h"

namespace {

// Every size a multiple of the art's grid, so each cell covers whole pixels.
constexpr int kSizes[] = {16, 24, 32, 48, 64, 256};

using Bytes = std::vector<std::uint8_t>;

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The picture as a PNG file's bytes; empty on failure.
Bytes encodePng(const std::vector<std::uint8_t>& rgba, int size) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y)
        png_write_row(png, rgba.data() + static_cast<std::size_t>(y) * size * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

void put16(Bytes& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void put32(Bytes& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_ico <icon.ico>\n");
        return 2;
    }
    std::vector<Bytes> images;
    for (int size : kSizes) {
        images.push_back(encodePng(desktop::toRgba(desktop::drawIcon(size)), size));
        if (images.back().empty()) {
            std::fprintf(stderr, "make_ico: cannot encode the %d pixel picture\n", size);
            return 1;
        }
    }

    // ICONDIR, then one ICONDIRENTRY per picture, then the pictures.
    constexpr int kCount = sizeof kSizes / sizeof kSizes[0];
    Bytes ico;
    put16(ico, 0);  // reserved
    put16(ico, 1);  // an icon, not a cursor
    put16(ico, kCount);
    std::uint32_t offset = 6 + 16 * kCount;
    for (int i = 0; i < kCount; ++i) {
        ico.push_back(static_cast<std::uint8_t>(kSizes[i] % 256));  // 256 is written as 0
        ico.push_back(static_cast<std::uint8_t>(kSizes[i] % 256));
        ico.push_back(0);  // no palette
        ico.push_back(0);  // reserved
        put16(ico, 1);     // colour planes
        put16(ico, 32);    // bits per pixel
        put32(ico, static_cast<std::uint32_t>(images[i].size()));
        put32(ico, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const Bytes& image : images) ico.insert(ico.end(), image.begin(), image.end());

    std::ofstream file(argv[1], std::ios::binary);
    file.write(reinterpret_cast<const char*>(ico.data()), static_cast<std::streamsize>(ico.size()));
    if (!file.flush()) {
        std::fprintf(stderr, "make_ico: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
