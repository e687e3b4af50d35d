#include "screen_probe.h"

#include <algorithm>

#include "support/screen_table.h"

namespace {

// The midpoints of the frame's left and right sides.
bool hasFrame(const kit::Page& p, const ScreenTable::Outline& frame) {
    const int side = frame.thickness / 2, middle = (frame.inner.top + frame.inner.bottom) / 2;
    return p.at(frame.inner.left - side, middle) == frame.colour &&
           p.at(frame.inner.right + side, middle) == frame.colour;
}

// A pixel on the middle outline of a box's left side.
bool hasBox(const kit::Page& p, const ScreenTable::Outline& box) {
    return p.at(box.inner.left - (box.thickness - 1) / 2, (box.inner.top + box.inner.bottom) / 2) ==
           box.colour;
}

int onlyEntry(const bool (&marked)[3]) {
    const int count = static_cast<int>(std::count(std::begin(marked), std::end(marked), true));
    if (count != 1) return -1;
    return static_cast<int>(std::find(std::begin(marked), std::end(marked), true) -
                            std::begin(marked));
}

}  // namespace

Picture classify(const kit::Page& page) {
    if (page.pixels.empty()) return {};
    const ScreenTable& table = screenTable();
    if (hasFrame(page, table.frame)) {
        bool marked[3];
        // A pixel well inside each pointer triangle.
        for (int i = 0; i < 3; ++i)
            marked[i] =
                page.at(table.arrows[i].x + 20, table.arrows[i].y + 25) == table.arrowColour;
        return {PictureKind::MainMenu, onlyEntry(marked)};
    }
    bool boxes[3];
    for (int i = 0; i < 3; ++i) boxes[i] = hasBox(page, table.boxes[i]);
    if (std::find(std::begin(boxes), std::end(boxes), true) != std::end(boxes))
        return {PictureKind::DifficultyMenu, onlyEntry(boxes)};
    const bool blank =
        std::all_of(page.pixels.begin(), page.pixels.end(), [](std::uint8_t c) { return c == 0; });
    return {blank ? PictureKind::Blank : PictureKind::Other, -1};
}

std::string label(const Picture& picture) {
    const std::string entry = picture.cursor < 0 ? "?" : std::to_string(picture.cursor);
    switch (picture.kind) {
        case PictureKind::Blank: return "_";
        case PictureKind::MainMenu: return "M" + entry;
        case PictureKind::DifficultyMenu: return "D" + entry;
        case PictureKind::Other: return "R";
    }
    return "";
}
