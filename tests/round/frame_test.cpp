// Whole frames: what each frame draws on which page and what the window
// shows meanwhile, a snake as long as the store, and golden pictures.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

#include "round_driver.h"
#include "support/golden.h"
#include "support/page_compare.h"

namespace {

std::size_t pictureOf(const kit::Page& page) {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(page.pixels.data()), page.pixels.size()));
}

TEST(PageFlipping, EachFrameIsShownDuringTheNextAndTheLastIsNeverShown) {
    RoundDriver round(Easy);
    std::vector<std::size_t> shown;
    kit::headless::onShown(
        [&](const kit::Page& picture, long long) { shown.push_back(pictureOf(picture)); });
    // The difficulty menu, as the screens leave it: drawn and shown on page 0.
    setfillstyle(SOLID_FILL, YELLOW);
    bar(600, 300, 900, 400);
    delay(100);
    const std::size_t menu = pictureOf(kit::headless::page(0));

    struct FrameView {
        int drawnOn, shownPage;
        std::size_t drawn, shown;
    };
    std::vector<FrameView> frames;
    kit::headless::onDelay([&](int) {
        const int active = kit::headless::activePage();
        const int visual = kit::headless::visualPage();
        frames.push_back({active, visual, pictureOf(kit::headless::page(active)),
                          pictureOf(kit::headless::page(visual))});
    });

    round.frames(1000);
    ASSERT_TRUE(round.ended);
    ASSERT_EQ(round.cause, Wall);
    ASSERT_EQ(round.state.frameCount, 70);
    ASSERT_EQ(frames.size(), 70u);

    EXPECT_EQ(frames[0].shown, menu);  // frame 1 still shows the menu
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        SCOPED_TRACE(testing::Message() << "frame " << n);
        EXPECT_EQ(frames[i].drawnOn, n % 2 == 1 ? 1 : 0);
        EXPECT_EQ(frames[i].shownPage, 1 - frames[i].drawnOn);
        if (i > 0) {
            EXPECT_EQ(frames[i].shown, frames[i - 1].drawn);
        }
    }

    // Pictures reach the window one frame late; the one of frame 70 never does.
    std::vector<std::size_t> expectedShown = {menu};
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) expectedShown.push_back(frames[i].drawn);
    EXPECT_EQ(shown, expectedShown);

    // No flip after the end test: frame 70 sits on page 0, frame 69 is shown,
    // with the head one cell short of the wall.
    EXPECT_EQ(round.state.activePage, 0);
    EXPECT_EQ(kit::headless::visualPage(), 1);
    const kit::Page& last = kit::headless::page(1);
    EXPECT_EQ(pictureOf(last), frames[68].drawn);
    EXPECT_EQ(colourAt(last, 1495, 405), RED);
    EXPECT_EQ(colourAt(last, 1505, 405), CYAN);
    EXPECT_EQ(colourAt(kit::headless::page(0), 1505, 405), RED);
}

// Far longer than any snake can grow in play: the store's every cell is drawn,
// shifted and compared, and eating at full length grows the snake no further.
TEST(BodyStore, SnakeAsLongAsTheStoreStaysInsideIt) {
    RoundDriver round(Easy);
    round.frames(10);
    round.state.length = kBodyCapacity;
    x[kBodyCapacity - 6] = -100;  // a marker off the page, five places from the end
    y[kBodyCapacity - 6] = -100;
    round.state.foodX = x[0];
    round.state.foodY = y[0];

    EXPECT_EQ(round.frames(5), 5);
    EXPECT_FALSE(round.ended);
    EXPECT_EQ(round.state.length, kBodyCapacity);
    EXPECT_EQ(round.state.score, (kBodyCapacity - 1) * 10);
    EXPECT_EQ(x[kBodyCapacity - 1], -100);  // the shift reaches the last cell
    EXPECT_EQ(y[kBodyCapacity - 1], -100);

    // The store's last cell is compared too: put the cell ahead of the head
    // where the shift will carry it there.
    x[kBodyCapacity - 2] = x[0] + 10;
    y[kBodyCapacity - 2] = y[0];
    EXPECT_FALSE(round.frame());
    EXPECT_EQ(round.cause, Body);
    EXPECT_EQ(round.state.hitIndex, kBodyCapacity - 1);
}

// Puts food on the cell ahead of the head, so that it is eaten a frame later.
void feed(RoundDriver& round, int times) {
    for (int i = 0; i < times; ++i) {
        const int dx[] = {0, 10, -10, 0, 0};
        const int dy[] = {0, 0, 0, -10, 10};
        round.state.foodX = x[0] + dx[round.state.direction];
        round.state.foodY = y[0] + dy[round.state.direction];
        round.frames(2);
    }
}

TEST(FramePicture, EasyFrame) {
    RoundDriver round(Easy);
    round.frames(10);
    feed(round, 3);
    round.frames(2, {DirUp});
    ASSERT_TRUE(round.frame({DirLeft}));
    ASSERT_EQ(round.state.length, 4);
    EXPECT_TRUE(
        matchesGolden(kit::headless::page(kit::headless::activePage()), "round/easy_frame"));
}

TEST(FramePicture, HardFrame) {
    RoundDriver round(Hard);
    round.frames(10);
    feed(round, 3);
    ASSERT_TRUE(round.frame({DirDown}));
    ASSERT_TRUE(round.frame());
    ASSERT_TRUE(round.frame({DirRight}));
    ASSERT_EQ(round.state.length, 4);
    EXPECT_TRUE(
        matchesGolden(kit::headless::page(kit::headless::activePage()), "round/hard_frame"));
}

}  // namespace
