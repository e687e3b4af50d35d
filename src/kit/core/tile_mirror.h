// A copy of the picture a screen shows, which a backend keeps so as to send
// the screen only what changed. In every delay the backend (the SDL window,
// the browser's canvas) hands the visual page to update(): the page is
// compared with the copy in tiles of 64 x 32 pixels, small enough that a
// moving snake changes few of them and large enough that the comparison
// stays cheap, and only where the page's log says the two may differ, so an
// idle menu drawn again just as before costs no comparison at all. The tiles
// that changed are copied in and come back as runs, for the backend to
// convert and send.
#pragma once

#include <cstdint>
#include <vector>

#include "draw_log.h"
#include "page.h"

namespace kit {

class TileMirror {
public:
    static constexpr int kTileWidth = 64;
    static constexpr int kTileHeight = 32;

    // The screen has this size and shows black, as a fresh page is.
    void reset(int width, int height);

    // The screen's picture is unknown: the next update() sends every tile.
    void forget();

    // Compares `visual` with the copy and copies in the tiles that differ.
    // Returns the runs of changed tiles (each run the changed tiles side by
    // side in one band), top to bottom and left to right; none when the
    // picture is the same. A page of another size than the copy sends
    // nothing: the backend resets the mirror first.
    const std::vector<Box>& update(const Page& visual);

    const Page& shown() const { return shown_; }

private:
    void markTiles(bool known);

    Page shown_;                        // what the screen shows; its log, the page's it copies
    std::vector<Box> boxes_;            // where the page may differ from the copy
    std::vector<std::uint8_t> marked_;  // 1 for each tile to compare, row by row
    std::vector<Box> runs_;
    int columnsOfTiles_ = 0;
};

}  // namespace kit
