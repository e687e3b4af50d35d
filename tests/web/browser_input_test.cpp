// The browser's keys and touches as the game's key presses.
#include <gtest/gtest.h>

#include "dom_keys.h"
#include "graphics.h"
#include "touch_gesture.h"

namespace {

TEST(DomKeys, PhysicalKeysMapAsOnTheDesktop) {
    const std::pair<const char*, int> cases[] = {
        {"Enter", VK_RETURN},
        {"NumpadEnter", VK_RETURN},
        {"ArrowLeft", VK_LEFT},
        {"ArrowUp", VK_UP},
        {"ArrowRight", VK_RIGHT},
        {"ArrowDown", VK_DOWN},
        {"KeyA", 'A'},
        {"KeyZ", 'Z'},
        {"Digit0", '0'},
        {"Digit9", '9'},
        {"Space", 0x20},
        {"Escape", 0x1B},
        // Keys the kit has no use for, and near misses of the names above.
        {"F5", -1},
        {"ShiftLeft", -1},
        {"Numpad4", -1},
        {"Key", -1},
        {"Keya", -1},
        {"KeyAB", -1},
        {"Digit", -1},
        {"", -1}};
    for (auto [code, key] : cases) EXPECT_EQ(kit::web::virtualKeyOfCode(code), key) << code;
}

TEST(DomKeys, OnlyArrowsAndEnterAreKeptFromThePage) {
    for (int key : {VK_RETURN, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN})
        EXPECT_TRUE(kit::web::isGameKey(key)) << key;
    for (int key : {-1, 0x1B, 0x20, int{'A'}, 0x24, 0x29})
        EXPECT_FALSE(kit::web::isGameKey(key)) << key;
}

TEST(TouchGesture, SwipesAreArrowsTapsAreEnterTheRestNothing) {
    struct Case {
        double dx, dy;
        int key;
    };
    const Case cases[] = {
        {0, 0, VK_RETURN},   {6, -7, VK_RETURN},  // a tap may wander a little
        {30, 0, VK_RIGHT},   {-30, 0, VK_LEFT},  {0, 30, VK_DOWN},   {0, -30, VK_UP},
        {200, 90, VK_RIGHT}, {-40, 20, VK_LEFT}, {90, 200, VK_DOWN}, {-20, -40, VK_UP},
        {29, 0, 0},          {8, 8, 0},      // too far for a tap, too short for a swipe
        {100, 100, 0},       {-100, 60, 0},  // diagonals: no clear direction
    };
    for (const Case& c : cases)
        EXPECT_EQ(kit::web::keyOfTouch(c.dx, c.dy), c.key) << c.dx << ", " << c.dy;
}

}  // namespace
