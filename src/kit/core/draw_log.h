// What has been drawn on a page: the colour the page was painted in whole
// (0 when it was made), and each drawing operation since, with its
// arguments and the box of pixels it may have set. Every drawing operation
// sets pixels from its arguments alone, never from what the page held, so
// two pages whose logs match entry for entry hold the same pixels, two whose
// logs differ only in some entries differ only inside those entries' boxes,
// and outside all the boxes a page holds the colour it was painted in.
//
// The drawing operations (raster.cpp, text.cpp) add to a page's log as they
// draw. A backend asks differences() where a page may differ from the one it
// showed last, and compares only there; clearing a page repaints only the
// boxes.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kit {

// left <= x < right, top <= y < bottom.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const Box&) const = default;
};

// The first word of each entry's `what`: entries of different operations
// never match.
enum DrawKind : int { kDrawFill = 1, kDrawLine, kDrawPolygon, kDrawText };

class DrawLog {
public:
    // Called by a drawing operation that sets pixels inside `box` only (the
    // box clipped to the page, and not empty), with all it was given:
    // `what` (its kind and its numbers, colour included) and `text`.
    void add(const Box& box, std::span<const int> what, std::string_view text = {});

    // Called when the whole page has been painted in `color`: nothing drawn
    // before matters any more.
    void paintedWhole(std::uint8_t color);

    // The page was changed by other means (its pixels written directly):
    // until it is next painted whole, the log can no longer tell what it
    // holds.
    void forget();

    // Whether the page holds `color` everywhere outside the boxes of the
    // entries.
    bool restIs(std::uint8_t color) const { return known_ && base_ == color; }
    std::size_t size() const { return entries_.size(); }
    const Box& box(std::size_t i) const { return entries_[i].box; }

    // Past this many entries since the page was last painted whole (a
    // program that never clears its page), the log stops keeping them and
    // knows no more than forget() leaves it knowing.
    static constexpr std::size_t kMaxEntries = 2048;

private:
    friend bool differences(const DrawLog& before, const DrawLog& after, std::vector<Box>& boxes);

    struct Entry {
        Box box;
        std::uint32_t begin = 0;  // its words in words_
        std::uint32_t end = 0;
    };
    bool sameEntry(std::size_t i, const DrawLog& other) const;

    std::vector<Entry> entries_;
    std::vector<int> words_;
    std::uint8_t base_ = 0;
    bool known_ = true;
};

// Where a page logged by `after` may differ from one logged by `before`: the
// boxes of the entries that differ, in both logs, replace `boxes` (none when
// the pages hold the same pixels). False when the logs cannot tell (one of
// them has forgotten, the pages were painted whole in different colours, or
// the logs hold different numbers of entries): the pages may differ
// anywhere.
bool differences(const DrawLog& before, const DrawLog& after, std::vector<Box>& boxes);

}  // namespace kit
