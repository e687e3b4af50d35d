#include "pause_notice.h"

#include <algorithm>
#include <string_view>

#include "raster.h"
#include "text.h"

namespace kit {

namespace {

// The game's own colours: its texts in yellow, its menu's frame in light cyan.
constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kFrame = 11;
constexpr std::uint8_t kTitle = 14;
constexpr std::uint8_t kHint = 15;

constexpr std::string_view kTitleText = "PAUZA";
constexpr int kTitleSize = 6;
constexpr int kHintSize = 4;
constexpr int kPadding = 26;  // between the frame and the texts
constexpr int kGap = 10;      // between the two texts
constexpr int kInset = 5;     // the inner line of the double frame

struct Layout {
    Box box;
    int titleX = 0;
    int titleY = 0;
    int hintX = 0;
    int hintY = 0;
};

Layout layOut(int width, int height, std::string_view hint) {
    text::select(kTitleSize);
    const int titleWidth = text::advance(kTitleSize, kTitleText);
    text::select(kHintSize);
    const int hintWidth = text::advance(kHintSize, hint);
    const int boxWidth = std::max(titleWidth, hintWidth) + 2 * kPadding;
    const int boxHeight =
        2 * kPadding + text::cellHeight(kTitleSize) + kGap + text::cellHeight(kHintSize);
    Layout l;
    l.box.left = (width - boxWidth) / 2;
    // In the band under the field, over the status line: the field and the
    // snake in it stay in view, for a player deciding when to go on.
    l.box.top = height * 83 / 100 - boxHeight / 2;
    l.box.right = l.box.left + boxWidth;
    l.box.bottom = l.box.top + boxHeight;
    l.titleX = l.box.left + (boxWidth - titleWidth) / 2;
    l.titleY = l.box.top + kPadding;
    l.hintX = l.box.left + (boxWidth - hintWidth) / 2;
    l.hintY = l.titleY + text::cellHeight(kTitleSize) + kGap;
    return l;
}

void outline(Page& page, const Box& b, std::uint8_t color) {
    raster::line(page, b.left, b.top, b.right - 1, b.top, color);
    raster::line(page, b.left, b.bottom - 1, b.right - 1, b.bottom - 1, color);
    raster::line(page, b.left, b.top, b.left, b.bottom - 1, color);
    raster::line(page, b.right - 1, b.top, b.right - 1, b.bottom - 1, color);
}

}  // namespace

Box pauseNoticeBox(int width, int height, std::string_view howToGoOn) {
    return layOut(width, height, howToGoOn).box;
}

Page withPauseNotice(const Page& visual, std::string_view howToGoOn) {
    Page page = visual;
    const Layout l = layOut(page.width, page.height, howToGoOn);
    const Box& b = l.box;
    raster::fill(page, b.left, b.top, b.right, b.bottom, kBlack);
    outline(page, b, kFrame);
    outline(page, Box{b.left + kInset, b.top + kInset, b.right - kInset, b.bottom - kInset},
            kFrame);
    text::draw(page, l.titleX, l.titleY, kTitleSize, kTitleText, kTitle);
    text::draw(page, l.hintX, l.hintY, kHintSize, howToGoOn, kHint);
    return page;
}

}  // namespace kit
