// Keys pressed by touch: a swipe, a tap, or a finger on one of the page's
// on-screen buttons. A touch press holds its key down until the game has
// read it through a whole cycle (its queries and then one whole delay), so
// the game sees it as a key held for a cycle, never as a press it may use
// up at the first query of that key: the menus move their pointer on it
// wherever the pointer stands, by the same rules as a held key. A button
// holds its key for as long as the finger stays on it, and at least that
// long. The web backend calls press() and lift() as touches come and go,
// cycleRead() as each delay begins and delayEnded() as it ends.
#pragma once

#include <array>

#include "key_latch.h"

namespace kit::web {

class TouchKeys {
public:
    explicit TouchKeys(KeyLatch& latch) : latch_(latch) {}

    // A finger went down on `virtualKey` (a swipe or a tap is a press and a
    // lift at once). A press while the key is still held makes it count for
    // one more cycle after this one, if the game has read it already.
    void press(int virtualKey);
    // A finger left `virtualKey`: the key goes up now if it has been held
    // through a whole cycle and no other finger holds it, else when it has.
    void lift(int virtualKey);

    // A delay begins: the game has read its keys for the cycle.
    void cycleRead();
    // That delay has ended, before the game reads its keys again.
    void delayEnded();

    // The page lost the focus: no key is held by touch any more. The latch
    // is cleared by its owner.
    void clear();

private:
    enum class Stage { Idle, Waiting, Read, Done };
    struct Hold {
        int fingers = 0;
        Stage stage = Stage::Idle;
    };
    static bool valid(int key) { return key >= 0 && key < 256; }
    void releaseIfDone(int key);

    KeyLatch& latch_;
    std::array<Hold, 256> holds_{};
};

}  // namespace kit::web
