// A drawing page: one palette index per pixel, kept in memory. The kit
// draws into pages (raster.h, text.h), each drawing logged in the page's
// log; a backend turns the visual page into screen pixels. Whoever writes
// pixels by other means calls log.forget(), or a later clear may leave
// them there.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "draw_log.h"

namespace kit {

constexpr int kPageCount = 4;

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

// The colour each of the 16 colour numbers shows.
extern const std::array<Rgb, 16> kPalette;

struct Page {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row-major, width * height colour numbers
    DrawLog log;                       // what the kit's drawing has put there

    Page() = default;
    Page(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0) {}

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint8_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
    const std::uint8_t* row(int y) const {
        return pixels.data() + static_cast<std::size_t>(y) * width;
    }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

}  // namespace kit
