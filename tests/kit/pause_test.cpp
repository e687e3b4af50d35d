// The pause: which keys and events start and end it, and the notice drawn
// over a copy of the picture, never on the picture itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "page.h"
#include "pause.h"
#include "pause_notice.h"
#include "raster.h"
#include "support/page_compare.h"
#include "support/screen_table.h"

namespace {

// 'k': a first press of the key, 'r': its auto-repeat, 'l': the window
// minimised, 'b': a pause button, 't': a tap on the picture; 'f', 'g' and
// 'u': the focus lost, got back, and the backend's update, at the time in
// `key` (milliseconds); each followed by whether the game is paused after it.
struct Event {
    char what;
    int key;
    bool pausedAfter;
};

struct PauseCase {
    std::string name;
    std::vector<Event> events;
    friend void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }
};

class PauseEvents : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PauseEvents, PauseAndResumeAsThePlayerAsks) {
    kit::Pause pause;
    int n = 0;
    for (const Event& e : GetParam().events) {
        bool taken = true;
        switch (e.what) {
            case 'k': taken = pause.keyDown(e.key, false); break;
            case 'r': taken = pause.keyDown(e.key, true); break;
            case 'l': pause.leave(); break;
            case 'b': pause.toggle(); break;
            case 't': pause.resume(); break;
            case 'f': pause.focusLost(e.key); break;
            case 'g': pause.focusGained(); break;
            case 'u': pause.update(e.key); break;
        }
        if (e.what == 'k' || e.what == 'r') {
            EXPECT_EQ(taken, kit::isPauseKey(e.key)) << "event " << n << ": key " << e.key;
        }
        EXPECT_EQ(pause.paused(), e.pausedAfter) << "after event " << n;
        ++n;
    }
}

constexpr int kP = 0x50, kPauseKey = 0x13, kEsc = 0x1B, kEnter = 0x0D, kUp = 0x26, kQ = 0x51;

INSTANTIATE_TEST_SUITE_P(
    Pause, PauseEvents,
    ::testing::Values(
        PauseCase{"EachPauseKeyPausesAndResumes",
                  {{'k', kP, true}, {'k', kP, false}, {'k', kPauseKey, true}, {'k', kEsc, false}}},
        PauseCase{"AKeyHeldDownDoesNotFlicker",
                  {{'k', kP, true}, {'r', kP, true}, {'r', kP, true}, {'k', kP, false}}},
        PauseCase{"TheGamesKeysAreNotThePauses",
                  {{'k', kEnter, false},
                   {'k', kUp, false},
                   {'k', kQ, false},
                   {'k', kP, true},
                   {'k', kEnter, true}}},
        PauseCase{"MinimisingPausesAndComingBackDoesNotResume",
                  {{'l', 0, true}, {'l', 0, true}, {'g', 0, true}, {'k', kEsc, false}}},
        PauseCase{"AFocusLossThatLastsPausesUntilAKey",
                  {{'f', 1000, false},
                   {'u', 1100, false},
                   {'u', 1250, true},
                   {'g', 0, true},
                   {'u', 5000, true},
                   {'k', kP, false},
                   {'u', 6000, false}}},
        PauseCase{"TheFocusTakenAndGivenBackAtOnceDoesNotPause",
                  {{'f', 1000, false}, {'g', 0, false}, {'u', 9000, false}}},
        PauseCase{"TheGraceCountsFromTheFirstLoss",
                  {{'f', 1000, false}, {'f', 1200, false}, {'u', 1260, true}}},
        PauseCase{
            "AButtonTogglesATapOnlyResumes",
            {{'b', 0, true}, {'b', 0, false}, {'t', 0, false}, {'l', 0, true}, {'t', 0, false}}}),
    [](const auto& info) { return info.param.name; });

// A picture with something everywhere: stripes of every colour.
kit::Page stripes() {
    kit::Page page(1550, 800);
    for (int x = 0; x < page.width; x += 10)
        kit::raster::fill(page, x, 0, x + 10, page.height, static_cast<std::uint8_t>(x / 10 % 16));
    return page;
}

TEST(PauseNotice, IsDrawnOverACopyInsideItsBoxOnly) {
    const kit::Page picture = stripes();
    const kit::Page before = picture;
    for (std::string_view hint : {kit::kResumeByKey, kit::kResumeByTap}) {
        SCOPED_TRACE(std::string(hint));
        const kit::Page paused = kit::withPauseNotice(picture, hint);
        EXPECT_TRUE(samePixels(picture, before, {0, 0, 1550, 800})) << "the picture itself changed";
        const kit::Box b = kit::pauseNoticeBox(1550, 800, hint);
        ASSERT_GE(b.left, 0);
        ASSERT_LE(b.right, 1550);
        ASSERT_LE(b.bottom, 800);
        // Outside its box, the picture as it was.
        EXPECT_TRUE(samePixels(paused, picture, {0, 0, 1550, b.top}));
        EXPECT_TRUE(samePixels(paused, picture, {0, b.bottom, 1550, 800}));
        EXPECT_TRUE(samePixels(paused, picture, {0, b.top, b.left, b.bottom}));
        EXPECT_TRUE(samePixels(paused, picture, {b.right, b.top, 1550, b.bottom}));
        // Inside, its own: framed, black between the frame and the texts,
        // the title in yellow and the hint in white, nothing of the stripes.
        EXPECT_EQ(colourAt(paused, b.left, b.top), 11);
        EXPECT_EQ(colourAt(paused, b.right - 1, b.bottom - 1), 11);
        EXPECT_EQ(colourAt(paused, b.left + 2, b.top + 2), 0);
        std::vector<int> counts(16, 0);
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x) ++counts[paused.at(x, y)];
        EXPECT_GT(counts[14], 200) << "the title";
        EXPECT_GT(counts[15], 200) << "the hint";
        for (int c : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13})
            EXPECT_EQ(counts[c], 0) << "colour " << c;
    }
}

TEST(PauseNotice, LeavesTheRoundsFieldInView) {
    // The field ends where the divider above the status area begins.
    int fieldBottom = 800;
    for (const TableRect& wall : screenTable().walls)
        if (wall.top > 100 && wall.right - wall.left > 1000)
            fieldBottom = std::min(fieldBottom, wall.top);
    for (std::string_view hint : {kit::kResumeByKey, kit::kResumeByTap})
        EXPECT_GE(kit::pauseNoticeBox(1550, 800, hint).top, fieldBottom) << hint;
}

}  // namespace
