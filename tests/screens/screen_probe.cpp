/*
 * Recognises a screen from a few sampled pixels, with every position and colour taken from the
 * screens' table. A page is tried against the table's rows in order, and the first row whose
 * frames and texts all show wins; only then is its pointer or box looked for. The result can be
 * shortened to a label, which looks the row up again by name.
 */
#include "screen_probe.h"

#include <algorithm>

#include "support/screen_table.h"

namespace {

// The midpoints of the frame's left and right sides.
bool hasFrame(const kit::Page& p, const ScreenTable::Outline& frame) {
    // With thickness 3 the side is 1, so the samples lie one pixel left of inner.left and one
    // right of inner.right.
    const int side = frame.thickness / 2, middle = (frame.inner.top + frame.inner.bottom) / 2;
    return p.at(frame.inner.left - side, middle) == frame.colour &&
           p.at(frame.inner.right + side, middle) == frame.colour;
}

// A pixel on the middle outline of a box's left side.
bool hasBox(const kit::Page& p, const ScreenTable::Outline& box) {
    return p.at(box.inner.left - (box.thickness - 1) / 2, (box.inner.top + box.inner.bottom) / 2) ==
           box.colour;
}

// A pixel well inside the pointer's triangle.
bool hasArrow(const kit::Page& p, ScreenTable::Point arrow, int colour) {
    return p.at(arrow.x + 20, arrow.y + 25) == colour;
}

// Any pixel of the text's colour where its ink must be.
bool hasText(const kit::Page& p, const ScreenTable::Text& text) {
    for (int x = text.inked.left; x < text.inked.right; ++x)
        for (int y = text.inked.top; y < text.inked.bottom; ++y)
            if (p.at(x, y) == text.colour) return true;
    return false;
}

// An empty list counts as shown, so a row with neither frames nor texts would match any page.
bool shows(const kit::Page& p, const ScreenTable::Screen& screen) {
    return std::all_of(screen.frames.begin(), screen.frames.end(),
                       [&](const auto& frame) { return hasFrame(p, frame); }) &&
           std::all_of(screen.texts.begin(), screen.texts.end(),
                       [&](const auto& text) { return hasText(p, text); });
}

// The one entry marked; -1 when none or several are.
template <typename Marks, typename Marked>
int onlyEntry(const Marks& marks, Marked marked) {
    int found = -1;
    for (int i = 0; i < static_cast<int>(marks.size()); ++i) {
        if (!marked(marks[static_cast<std::size_t>(i)])) continue;
        // A second marked entry makes the cursor ambiguous, so the search ends without naming
        // either.
        if (found >= 0) return -1;
        found = i;
    }
    return found;
}

}  // namespace

Picture classify(const kit::Page& page) {
    // A page without pixels counts as blank and must return before the probes read from it.
    if (page.pixels.empty()) return {"", -1};
    for (const ScreenTable::Screen& screen : screenTable().screens) {
        if (!shows(page, screen)) continue;
        // Arrows take precedence: a row that has them never has its boxes probed.
        if (!screen.arrows.empty())
            return {screen.name, onlyEntry(screen.arrows, [&](ScreenTable::Point a) {
                        return hasArrow(page, a, screen.arrowColour);
                    })};
        if (!screen.boxes.empty())
            return {screen.name, onlyEntry(screen.boxes, [&](const ScreenTable::Outline& b) {
                        return hasBox(page, b);
                    })};
        return {screen.name, -1};
    }
    // Only a page that no row matched gets here; one non-zero pixel makes it "?" instead of blank.
    const bool blank =
        std::all_of(page.pixels.begin(), page.pixels.end(), [](std::uint8_t c) { return c == 0; });
    return {blank ? "" : "?", -1};
}

std::string label(const Picture& picture) {
    // Blank and "?" name no row, so both return before the table lookup. A row labelled M with
    // cursor 1 gives "M1", with cursor -1 "M?".
    if (picture.screen.empty()) return "_";
    if (picture.screen == "?") return "?";
    const ScreenTable::Screen& screen = screenTable().screen(picture.screen);
    std::string text(1, screen.label);
    if (!screen.arrows.empty() || !screen.boxes.empty())
        text += picture.cursor < 0 ? "?" : std::to_string(picture.cursor);
    return text;
}
