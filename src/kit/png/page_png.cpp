/*
 * Turns pages of palette numbers into 8-bit RGB PNG files and back. Writing goes row by row
 * through libpng's classic interface, where errors come back by longjmp; reading takes the whole
 * picture through its simplified interface and looks each pixel up in the palette. Both report
 * failure by returning false.
 */
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "page_png.h"

namespace kit {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

bool writePng(const Page& page, const std::string& path) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Allocated before setjmp: libpng's errors jump back there, and a vector made later would be
    // jumped over without being destroyed.
    std::vector<png_byte> row(static_cast<std::size_t>(page.width) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(page.width),
                 static_cast<png_uint_32>(page.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < page.height; ++y) {
        const std::uint8_t* src = page.row(y);
        for (int x = 0; x < page.width; ++x) {
            // Only the low four bits choose the colour, so a stored 17 is written as colour 1.
            const Rgb c = kPalette[src[x] & 15];
            row[3 * x] = c.r;
            row[3 * x + 1] = c.g;
            row[3 * x + 2] = c.b;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool readPng(const std::string& path, Page& page) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    // Built aside, so that a foreign colour halfway through leaves the caller's page as it was.
    Page result(static_cast<int>(image.width), static_cast<int>(image.height));
    for (std::size_t i = 0; i < result.pixels.size(); ++i) {
        const Rgb c{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
        int index = 0;
        while (index < 16 && !(kPalette[static_cast<std::size_t>(index)] == c)) ++index;
        // None of the 16 entries matched; colours must be equal, not merely close.
        if (index == 16) return false;
        result.pixels[i] = static_cast<std::uint8_t>(index);
    }
    page = std::move(result);
    return true;
}

}  // namespace kit
