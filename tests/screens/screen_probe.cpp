#include "screen_probe.h"

#include <algorithm>

namespace {

constexpr int kLightCyan = 11, kYellow = 14, kCyan = 3, kGreen = 2, kRed = 4;

// Midpoints of the frame's left and right sides.
bool hasFrame(const kit::Page& p) { return p.at(495, 400) == kLightCyan && p.at(1055, 400) == kLightCyan; }

// A pixel well inside each pointer triangle.
constexpr int kPointerProbe[3][2] = {{560, 290}, {555, 390}, {620, 490}};

// A pixel on the middle outline of each box's left side, and its colour.
struct BoxProbe {
    int x, y, color;
};
constexpr BoxProbe kBoxProbe[3] = {{49, 60, kCyan}, {648, 275, kGreen}, {628, 425, kRed}};

int onlyEntry(const bool (&marked)[3]) {
    const int count = static_cast<int>(std::count(std::begin(marked), std::end(marked), true));
    if (count != 1) return -1;
    return static_cast<int>(std::find(std::begin(marked), std::end(marked), true) - std::begin(marked));
}

}  // namespace

Picture classify(const kit::Page& page) {
    if (page.pixels.empty()) return {};
    if (hasFrame(page)) {
        bool marked[3];
        for (int i = 0; i < 3; ++i) marked[i] = page.at(kPointerProbe[i][0], kPointerProbe[i][1]) == kYellow;
        return {PictureKind::MainMenu, onlyEntry(marked)};
    }
    bool boxes[3];
    for (int i = 0; i < 3; ++i) boxes[i] = page.at(kBoxProbe[i].x, kBoxProbe[i].y) == kBoxProbe[i].color;
    if (std::find(std::begin(boxes), std::end(boxes), true) != std::end(boxes))
        return {PictureKind::DifficultyMenu, onlyEntry(boxes)};
    const bool blank = std::all_of(page.pixels.begin(), page.pixels.end(), [](std::uint8_t c) { return c == 0; });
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
