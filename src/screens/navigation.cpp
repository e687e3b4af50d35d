#include "screens/navigation.h"

#include <algorithm>

#include "graphics.h"

namespace {

// True when the key's query reports it. Query first: the key is read even
// when the cursor rules the test out.
bool reported(int key) { return GetAsyncKeyState(key) != 0; }

}  // namespace

// The order is what the player feels: a press the keyboard reports only once
// is used up by the first query of its key, even where that test fails.
int navigationChain(int cursor, int entries) {
    for (int entry = 0; entry < entries; ++entry) {
        if (reported(VK_UP) && cursor == entry) return std::max(entry - 1, 0);
        if (reported(VK_DOWN) && cursor == entry) return std::min(entry + 1, entries - 1);
    }
    return cursor;
}
