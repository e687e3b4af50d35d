#include "screens/navigation.h"

#include "graphics.h"

namespace {

struct NavigationTest {
    int key;
    int cursorBefore;
    int cursorAfter;
};

// The order is what the player feels: a press the keyboard reports only once
// is used up by the first query of its key, even where that test fails.
constexpr NavigationTest kNavigationTests[] = {
    {VK_UP, 0, 0}, {VK_DOWN, 0, 1}, {VK_UP, 1, 0}, {VK_DOWN, 1, 2}, {VK_UP, 2, 1}, {VK_DOWN, 2, 2},
};

}  // namespace

int navigationChain(int cursor) {
    for (const NavigationTest& test : kNavigationTests) {
        // Query first: the key is read even when the cursor rules the test out.
        const bool pressed = GetAsyncKeyState(test.key) != 0;
        if (pressed && cursor == test.cursorBefore) return test.cursorAfter;
    }
    return cursor;
}
