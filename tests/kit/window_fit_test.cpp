// The window's size and place on the screens it meets, where the picture lies
// in it, and the desktop scale factor it follows.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "window_fit.h"
#include "x_desktop_scale.h"

namespace {

using kit::sdl::Area;
using kit::sdl::Frame;
using kit::sdl::Size;

constexpr Size kPage{1550, 800};
constexpr Frame kNoFrame{0, 0, 0, 0};
// Takes 2 columns and 25 rows from the room in all, and moves the drawing area 1 right and 20 down
// from the window's outer corner.
constexpr Frame kTitleBar{1, 20, 1, 5};  // left, top, right, bottom

// The usable area is in screen coordinates and may start away from 0, 0; the expected size is that
// of the drawing area, without the frame.
struct SizeCase {
    std::string name;
    double scale;
    Area usable;
    Frame frame;
    Size expected;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of
    // its raw bytes.
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

class WindowSize : public ::testing::TestWithParam<SizeCase> {};

// The frame is taken off the usable area first, then the tighter side decides and the other is
// rounded to nearest. In a 1366x768 area with the title bar, the room is 1364x743, and 1364 * 800
// / 1550 gives 704. With the panel, the room is 1598x775, and 775 * 1550 / 800 = 1501.56 gives
// 1502.
TEST_P(WindowSize, IsThePageTimesTheScaleOrTheLargestOfItsShapeThatFits) {
    const SizeCase& c = GetParam();
    const Size size = kit::sdl::windowSize(kPage, c.scale, c.usable, c.frame);
    EXPECT_EQ(size.width, c.expected.width);
    EXPECT_EQ(size.height, c.expected.height);
}

// The lambda turns each case's name into part of the test's name, so names must be unique and hold
// only letters, digits and underscores. An area with no room still gives a 1x1 window, not an
// empty one.
INSTANTIATE_TEST_SUITE_P(
    Screens, WindowSize,
    ::testing::Values(
        SizeCase{"large_screen_page_size", 1, {0, 0, 1600, 900}, kNoFrame, {1550, 800}},
        SizeCase{"screen_exactly_the_page", 1, {0, 0, 1550, 800}, kNoFrame, {1550, 800}},
        SizeCase{"one_pixel_short", 1, {0, 0, 1549, 800}, kNoFrame, {1549, 799}},
        SizeCase{"laptop_1366x768", 1, {0, 0, 1366, 768}, kNoFrame, {1366, 705}},
        SizeCase{"screen_1280x720", 1, {0, 0, 1280, 720}, kNoFrame, {1280, 661}},
        SizeCase{"frame_takes_its_share", 1, {0, 0, 1366, 768}, kTitleBar, {1364, 704}},
        SizeCase{"panel_and_frame_leave_the_height_short",
                 1,
                 {0, 30, 1600, 800},
                 kTitleBar,
                 {1502, 775}},
        SizeCase{"wide_short_screen_height_decides", 1, {0, 0, 3000, 600}, kNoFrame, {1163, 600}},
        SizeCase{"double_on_4k", 2, {0, 0, 3840, 2160}, kNoFrame, {3100, 1600}},
        SizeCase{"one_and_a_half", 1.5, {0, 0, 2560, 1440}, kNoFrame, {2325, 1200}},
        SizeCase{"double_that_does_not_fit", 2, {0, 0, 2560, 1440}, kNoFrame, {2560, 1321}},
        SizeCase{"no_room_at_all", 1, {0, 0, 0, 0}, kNoFrame, {1, 1}},
        // The edges: a room exactly the wanted size with the frame around it
        // takes the picture as it is; a pixel less on either side shrinks it.
        // At 1.15 and 1.003 shrinking to the same room would round the other
        // side differently, so only taking the exact fit as a fit gives these.
        SizeCase{
            "exactly_wide_enough_with_its_frame", 1, {0, 0, 1552, 900}, kTitleBar, {1550, 800}},
        SizeCase{"a_pixel_too_narrow_with_its_frame", 1, {0, 0, 1551, 900}, kTitleBar, {1549, 799}},
        SizeCase{
            "exactly_high_enough_with_its_frame", 1, {0, 0, 1700, 825}, kTitleBar, {1550, 800}},
        SizeCase{"a_pixel_too_low_with_its_frame", 1, {0, 0, 1700, 824}, kTitleBar, {1548, 799}},
        SizeCase{"exactly_high_enough_at_1_15", 1.15, {0, 0, 2000, 945}, kTitleBar, {1782, 920}},
        SizeCase{"a_pixel_too_low_at_1_15", 1.15, {0, 0, 2000, 944}, kTitleBar, {1781, 919}},
        SizeCase{"exactly_wide_enough_at_1_003", 1.003, {0, 0, 1557, 900}, kTitleBar, {1555, 802}},
        SizeCase{"a_pixel_too_narrow_at_1_003", 1.003, {0, 0, 1556, 900}, kTitleBar, {1554, 802}}),
    [](const auto& info) { return info.param.name; });

// The place asked for, left and top, is that of the framed window's outer corner, while x and y
// are where the drawing area inside it ends up.
struct PlaceCase {
    std::string name;
    int left, top;
    Size size;
    Area usable;
    Frame frame;
    int x, y;  // the drawing area's top-left corner
    friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
};

class WindowPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(WindowPlace, PutsTheFramedWindowWhereAskedAsFarAsTheUsableAreaAllows) {
    const PlaceCase& c = GetParam();
    // No case expects -1, so an output that was left unset shows up as a failure.
    int x = -1, y = -1;
    kit::sdl::windowPlace(c.left, c.top, c.size, c.usable, c.frame, x, y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
}

// Under the panel, the frame starts at row 30 and the drawing area 20 lower, at 50. In the area
// 1560 wide, a window of 1550 can start no further right than 10, so the 30 asked for is cut back
// while the row stays. A window too large for the area goes to the area's top left corner, which
// keeps its title bar in reach.
INSTANTIATE_TEST_SUITE_P(
    Screens, WindowPlace,
    ::testing::Values(
        PlaceCase{"corner_of_a_bare_screen", 0, 0, {1550, 800}, {0, 0, 1600, 900}, kNoFrame, 0, 0},
        PlaceCase{
            "frame_stands_at_the_corner", 0, 0, {1364, 704}, {0, 0, 1366, 768}, kTitleBar, 1, 20},
        PlaceCase{"below_a_top_panel", 0, 0, {1364, 704}, {0, 30, 1366, 738}, kTitleBar, 1, 50},
        PlaceCase{"right_of_a_left_panel", 0, 0, {1280, 661}, {64, 0, 1302, 768}, kNoFrame, 64, 0},
        PlaceCase{"asked_place_kept_when_it_fits",
                  30,
                  20,
                  {1550, 800},
                  {0, 0, 1600, 900},
                  kNoFrame,
                  30,
                  20},
        PlaceCase{"pushed_back_from_the_right_edge",
                  30,
                  20,
                  {1550, 800},
                  {0, 0, 1560, 900},
                  kNoFrame,
                  10,
                  20},
        PlaceCase{"larger_than_the_area_at_its_corner",
                  10,
                  10,
                  {2000, 1000},
                  {0, 30, 1600, 870},
                  kNoFrame,
                  0,
                  30}),
    [](const auto& info) { return info.param.name; });

struct PictureCase {
    std::string name;
    Size window;
    Area expected;
    friend void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }
};

class PictureArea : public ::testing::TestWithParam<PictureCase> {};

// The spare space is halved and rounded down, so an odd pixel goes to the lower bar. In 1366x768
// the picture is 705 high; the 63 rows left over put it at row 31, with 32 below.
TEST_P(PictureArea, IsTheLargestOfThePagesShapeCentred) {
    const PictureCase& c = GetParam();
    const Area area = kit::sdl::pictureArea(c.window, kPage);
    EXPECT_EQ(area.x, c.expected.x);
    EXPECT_EQ(area.y, c.expected.y);
    EXPECT_EQ(area.width, c.expected.width);
    EXPECT_EQ(area.height, c.expected.height);
}

// The 1280x661 window is the very size windowSize gives for a 1280x720 screen. Both functions must
// round alike, or a freshly opened window would show a thin bar.
INSTANTIATE_TEST_SUITE_P(
    Windows, PictureArea,
    ::testing::Values(
        PictureCase{"page_size_one_to_one", {1550, 800}, {0, 0, 1550, 800}},
        PictureCase{"opened_small_no_bars", {1280, 661}, {0, 0, 1280, 661}},
        PictureCase{"fullscreen_laptop_bars_above_and_below", {1366, 768}, {0, 31, 1366, 705}},
        PictureCase{"maximised_wide_bars_beside", {2000, 800}, {225, 0, 1550, 800}},
        PictureCase{"maximised_enlarged", {1600, 875}, {0, 24, 1600, 826}},
        PictureCase{"double_size", {3100, 1600}, {0, 0, 3100, 1600}},
        PictureCase{"a_single_pixel", {1, 1}, {0, 0, 1, 1}}),
    [](const auto& info) { return info.param.name; });

// Another client (or a window manager) may size the window to anything X
// allows, up to 65535 a side: at four bytes a pixel SDL's sizes wrap, and a
// 65535 x 16385 window got a 196 KB buffer. The window is held to the
// desktop, and a surface is drawn on only when it holds what it claims.
struct LimitCase {
    std::string name;
    Area desktop;
    Size asked;
    Size expected;
    friend void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }
};

class WindowLimit : public ::testing::TestWithParam<LimitCase> {};

// The limit is the desktop, but no less than the page and no more than 16384 a side. So 1550x800
// is kept on a 1280x720 desktop, and with no desktop known the page's size is the limit. At four
// bytes a pixel, 16384x16384 takes 1073741824 bytes, which a signed 32-bit count still holds.
TEST_P(WindowLimit, HoldsAnySizeAskedToTheDesktopAndWhatSdlCanCount) {
    const LimitCase& c = GetParam();
    const Size limit = kit::sdl::windowLimit(c.desktop, kPage);
    EXPECT_EQ(kit::sdl::withinLimit(c.asked, limit), c.expected);
    // The two functions have to agree: a window held to the limit must not get a surface that is
    // then refused.
    EXPECT_TRUE(kit::sdl::surfaceHolds(limit, limit.width * 4, 4));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowLimit,
    ::testing::Values(
        LimitCase{"wrapping_to_196_kb", {0, 0, 1600, 900}, {65535, 16385}, {1600, 900}},
        LimitCase{"wrapping_negative", {0, 0, 1600, 900}, {32768, 32769}, {1600, 900}},
        LimitCase{"maximised_kept", {0, 0, 1600, 900}, {1600, 875}, {1600, 875}},
        LimitCase{"opened_size_on_a_smaller_screen", {0, 0, 1280, 720}, {1550, 800}, {1550, 800}},
        LimitCase{"across_two_screens", {0, 0, 3840, 1080}, {3840, 1080}, {3840, 1080}},
        LimitCase{"a_desktop_larger_than_sdl_counts",
                  {0, 0, 65535, 65535},
                  {65535, 65535},
                  {16384, 16384}},
        LimitCase{"no_desktop_known", {0, 0, 0, 0}, {65535, 16385}, {1550, 800}}),
    [](const auto& info) { return info.param.name; });

TEST(SurfaceHolds, OnlyWhatItsRowsAndSizeCanHold) {
    struct Case {
        const char* name;
        Size size;
        int pitch;
        bool holds;
    };
    // Rows of 1550 pixels need 6200 bytes, so 6208 passes as padding and 1550 fails. The pitch of
    // 262140 is right for 65535 pixels, so that case must be refused for its size: 262140 * 16385
    // wraps to 196604 in 32 bits. The side of 32767 is refused although its bytes would fit.
    const Case cases[] = {
        {"the_page", {1550, 800}, 6200, true},
        {"the_largest", {16384, 16384}, 65536, true},
        {"8000_by_4000", {8000, 4000}, 32000, true},
        {"padded_rows", {1550, 800}, 6208, true},
        {"wrapped_to_196_kb", {65535, 16385}, 262140, false},
        {"a_side_too_long", {32767, 100}, 131068, false},
        {"rows_shorter_than_their_pixels", {1550, 800}, 1550, false},
        {"empty", {0, 800}, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kit::sdl::surfaceHolds(c.size, c.pitch, 4), c.holds) << c.name;
}

// A null gdk or qt stands for a setting that is absent; resources is text with one "name: value"
// entry on each line.
struct ScaleCase {
    std::string name;
    const char* gdk;
    const char* qt;
    const char* resources;
    double expected;
    friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }
};

class DesktopScale : public ::testing::TestWithParam<ScaleCase> {};

// The first usable setting wins, in the order gdk, qt, Xft.dpi, and without one the scale is 1. A
// dpi counts against 96, so 144 gives 1.5.
TEST_P(DesktopScale, ReadsWhatDesktopsSet) {
    const ScaleCase& c = GetParam();
    EXPECT_DOUBLE_EQ(kit::sdl::desktopScale(c.gdk, c.qt, c.resources), c.expected);
}

// A value must be readable to its end, so "1.5x" and "192dpi" count as not set. Factors below one
// are passed over too, such as 0.5 or 72 dpi, which would be 0.75. The resource name has to match
// in full: Xft.dpiX and *.dpi are other entries.
INSTANTIATE_TEST_SUITE_P(
    Settings, DesktopScale,
    ::testing::Values(ScaleCase{"nothing_set", nullptr, nullptr, "", 1},
                      ScaleCase{"gdk_double", "2", nullptr, "", 2},
                      ScaleCase{"gdk_before_the_others", "2", "3", "Xft.dpi:\t288\n", 2},
                      ScaleCase{"gdk_takes_whole_factors_only", "1.5", nullptr, "", 1},
                      ScaleCase{"gdk_empty_then_qt", "", "1.25", "", 1.25},
                      ScaleCase{"qt_before_xft", nullptr, "1.5", "Xft.dpi:\t192\n", 1.5},
                      ScaleCase{"xft_dpi_192", nullptr, nullptr,
                                "Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 2},
                      ScaleCase{"xft_dpi_144_spaces", nullptr, nullptr, "Xft.dpi : 144\n", 1.5},
                      ScaleCase{"xft_dpi_96_is_one", nullptr, nullptr, "Xft.dpi:\t96\n", 1},
                      ScaleCase{"below_one_ignored", nullptr, "0.5", "Xft.dpi:\t72\n", 1},
                      ScaleCase{"another_resource_ignored", nullptr, nullptr,
                                "Xft.dpiX:\t192\n*.dpi:\t192\n", 1},
                      ScaleCase{"unreadable_ignored", "two", "1.5x", "Xft.dpi:\t192dpi\n", 1},
                      ScaleCase{"absurd_ignored", "40", nullptr, "", 1}),
    [](const auto& info) { return info.param.name; });

}  // namespace
