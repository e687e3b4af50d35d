// Shows a page at another size: each screen pixel gets the average colour of
// the part of the page it covers (an area-average, or box, filter). Shrunk,
// a one-pixel line keeps its weight as a fainter line instead of vanishing
// or flickering between neighbours; enlarged by a whole factor, every page
// pixel becomes a sharp square; between whole factors only the pixels on an
// edge are blended. The desktop window's presenter and the browser's canvas
// call configure() when their size changes and scale() for the parts of the
// picture that changed.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "geometry.h"
#include "page.h"

namespace kit {

// How a 32-, 24- or 16-bit screen pixel holds red, green and blue.
struct PixelLayout {
    int bytes = 4;
    int redShift = 16, greenShift = 8, blueShift = 0;
    int redLoss = 0, greenLoss = 0, blueLoss = 0;
    std::uint32_t opaque = 0;  // the alpha bits, all set
};

class Scaler {
public:
    // A page of `page` size shown on `picture`, an area of the screen.
    void configure(Size page, Area picture);

    // The screen pixels whose colour depends on the page area `changed`.
    Area reach(Area changed) const;

    // Recomputes the screen pixels of `target` (inside the picture area)
    // from the page and writes them to `screen`, whose rows are `pitch`
    // bytes apart and start at the screen's pixel (0, 0).
    void scale(const Page& page, Area target, std::uint8_t* screen, int pitch,
               const PixelLayout& layout);

private:
    // For each screen column (or row) of the picture: the first page column
    // (or row) it covers, how many, and their weights, which add up to 256.
    struct Axis {
        std::vector<int> first;
        std::vector<int> count;
        std::vector<int> offset;  // into weights
        std::vector<std::uint16_t> weights;
        int maxCount = 0;
        void build(int pageLength, int screenLength);
    };

    const std::uint16_t* blendRow(const Page& page, int pageRow, int left, int right);

    Size page_{0, 0};
    Area picture_{0, 0, 0, 0};
    Axis columns_;
    Axis rows_;
    // Page rows blended across to the screen's columns, red, green and blue
    // times 256: a few kept at a time, as neighbouring screen rows share them.
    std::vector<std::uint16_t> blended_;
    std::vector<int> blendedRow_;                // the page row each slot holds, or -1
    std::vector<const std::uint16_t*> sources_;  // one screen row's blended page rows
};

}  // namespace kit
