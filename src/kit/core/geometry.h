// Sizes and areas in whole pixels, of pages, windows and canvases.
#pragma once

namespace kit {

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

}  // namespace kit
