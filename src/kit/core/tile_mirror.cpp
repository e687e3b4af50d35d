#include "tile_mirror.h"

#include <algorithm>
#include <cstring>

namespace kit {

namespace {

// Whether n bytes at a and at b are the same, eight at a time: in the
// browser, several times faster than memcmp() in short pieces.
bool sameBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) return false;
    }
    for (; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace

void TileMirror::reset(int width, int height) {
    shown_ = Page(width, height);
    columnsOfTiles_ = (width + kTileWidth - 1) / kTileWidth;
}

void TileMirror::forget() {
    std::fill(shown_.pixels.begin(), shown_.pixels.end(), std::uint8_t{0xFF});  // no colour
    shown_.log.forget();
}

const std::vector<Box>& TileMirror::update(const Page& visual) {
    runs_.clear();
    if (visual.width != shown_.width || visual.height != shown_.height) return runs_;
    const bool known = differences(shown_.log, visual.log, boxes_);
    if (known && boxes_.empty()) return runs_;
    markTiles(known);

    const int width = shown_.width;
    const int height = shown_.height;
    for (int top = 0; top < height; top += kTileHeight) {
        const int rows = std::min(kTileHeight, height - top);
        const std::uint8_t* marked = marked_.data() + (top / kTileHeight) * columnsOfTiles_;
        const std::uint8_t* end = marked + columnsOfTiles_;
        if (std::find(marked, end, 1) == end) continue;
        // A band of tiles is whole rows, one block of memory: when all of it
        // is to be compared and it is the same, one pass does.
        const std::size_t band = static_cast<std::size_t>(rows) * width;
        if (std::find(marked, end, 0) == end && sameBytes(visual.row(top), shown_.row(top), band))
            continue;
        bool runOpen = false;  // the last run ends at this tile: widen it
        for (int left = 0; left < width; left += kTileWidth) {
            const int columns = std::min(kTileWidth, width - left);
            bool changed = false;
            if (marked[left / kTileWidth]) {
                for (int y = top; y < top + rows; ++y) {
                    const std::uint8_t* page = visual.row(y) + left;
                    std::uint8_t* shown = shown_.row(y) + left;
                    if (changed || !sameBytes(page, shown, static_cast<std::size_t>(columns))) {
                        std::memcpy(shown, page, static_cast<std::size_t>(columns));
                        changed = true;
                    }
                }
            }
            if (!changed) {
                runOpen = false;
                continue;
            }
            // Rows above the first differing one were equal, so the whole
            // tile now equals the page.
            if (runOpen) runs_.back().right += columns;
            else runs_.push_back(Box{left, top, left + columns, top + rows});
            runOpen = true;
        }
    }
    // The copy now holds the page, whose log says what it holds.
    shown_.log = visual.log;
    return runs_;
}

// Marks the tiles that boxes_ touch, or every tile when the logs could not
// tell where the page differs.
void TileMirror::markTiles(bool known) {
    const int rowsOfTiles = (shown_.height + kTileHeight - 1) / kTileHeight;
    marked_.assign(static_cast<std::size_t>(columnsOfTiles_) * rowsOfTiles, known ? 0 : 1);
    if (!known) return;
    for (const Box& box : boxes_) {
        for (int row = box.top / kTileHeight; row <= (box.bottom - 1) / kTileHeight; ++row) {
            std::uint8_t* marked = marked_.data() + row * columnsOfTiles_;
            std::fill(marked + box.left / kTileWidth, marked + (box.right - 1) / kTileWidth + 1,
                      std::uint8_t{1});
        }
    }
}

}  // namespace kit
