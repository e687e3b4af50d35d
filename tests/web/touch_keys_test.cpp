// Touch presses as the game reads them: each holds its key through a whole
// cycle, so that every query of that cycle sees it, however many there are.
#include <gtest/gtest.h>

#include "graphics.h"
#include "key_latch.h"
#include "touch_keys.h"

namespace {

// The game's cycle as the browser runs it: the queries, then the delay, in
// which the touches arrive.
struct Cycles {
    kit::KeyLatch latch;
    kit::web::TouchKeys touch{latch};

    // The menus ask for a key more than once in a cycle (Down at the
    // pointer's first and second entries): how many of `queries` saw it.
    int read(int key, int queries = 2) {
        int seen = 0;
        for (int i = 0; i < queries; ++i) seen += latch.query(key) ? 1 : 0;
        return seen;
    }
    template <typename During>
    void delay(During during) {
        touch.cycleRead();
        during();
        touch.delayEnded();
    }
    void delay() {
        delay([] {});
    }
};

TEST(TouchKeys, ASwipeIsHeldThroughTheNextWholeCycleThenReleased) {
    Cycles c;
    c.delay([&] {
        c.touch.press(VK_DOWN);
        c.touch.lift(VK_DOWN);
    });
    // Every query of the next cycle sees it: the first does not use it up.
    EXPECT_EQ(c.read(VK_DOWN), 2);
    c.delay();
    EXPECT_EQ(c.read(VK_DOWN), 0);
    EXPECT_EQ(c.read(VK_UP), 0);
}

TEST(TouchKeys, AButtonHoldsItsKeyWhileTheFingerStaysAndForACycleAtLeast) {
    Cycles c;
    c.delay([&] { c.touch.press(VK_LEFT); });
    for (int cycle = 0; cycle < 3; ++cycle) {
        EXPECT_EQ(c.read(VK_LEFT), 2) << cycle;
        c.delay();
    }
    c.touch.lift(VK_LEFT);  // held through whole cycles already: up at once
    EXPECT_EQ(c.read(VK_LEFT), 0);

    // Lifted before any cycle read it: still held for the next one.
    c.delay([&] {
        c.touch.press(VK_RETURN);
        c.touch.lift(VK_RETURN);
    });
    EXPECT_EQ(c.read(VK_RETURN), 2);
    // Lifted during the delay after the cycle that read it: up as that delay ends.
    c.delay([&] { c.touch.press(VK_UP); });
    EXPECT_EQ(c.read(VK_UP), 2);
    c.delay([&] { c.touch.lift(VK_UP); });
    EXPECT_EQ(c.read(VK_UP), 0);
}

TEST(TouchKeys, PressesAndFingersOnTheSameKey) {
    Cycles c;
    // Two swipes before a cycle reads them are one cycle's press...
    c.delay([&] {
        for (int i = 0; i < 2; ++i) {
            c.touch.press(VK_DOWN);
            c.touch.lift(VK_DOWN);
        }
    });
    EXPECT_EQ(c.read(VK_DOWN), 2);
    // ...one after the first was read makes it count for one more cycle.
    c.delay([&] {
        c.touch.press(VK_DOWN);
        c.touch.lift(VK_DOWN);
    });
    EXPECT_EQ(c.read(VK_DOWN), 2);
    c.delay();
    EXPECT_EQ(c.read(VK_DOWN), 0);

    // Two fingers on one button: it stays down until both have lifted.
    c.delay([&] {
        c.touch.press(VK_RIGHT);
        c.touch.press(VK_RIGHT);
    });
    c.delay([&] { c.touch.lift(VK_RIGHT); });
    EXPECT_EQ(c.read(VK_RIGHT), 2);
    c.touch.lift(VK_RIGHT);
    EXPECT_EQ(c.read(VK_RIGHT), 0);
}

TEST(TouchKeys, FocusLostDropsEveryHold) {
    Cycles c;
    c.delay([&] {
        c.touch.press(VK_UP);
        c.latch.clear();  // the backend clears both
        c.touch.clear();
    });
    EXPECT_EQ(c.read(VK_UP), 0);
    c.touch.lift(VK_UP);  // the finger lifts later: nothing to release
    c.delay();
    EXPECT_EQ(c.read(VK_UP), 0);
}

}  // namespace
