// Key state as the game reads it: a key counts as pressed while it is down
// and, once, after it was pressed since its previous query. Backends feed it
// key events; GetAsyncKeyState reads it.
//
// Several sources may hold a key at once: the keyboard and each game
// controller. A key is down while any of them holds it, and it is pressed
// when the first of them takes hold; letting go on one controller leaves
// the key down while the keyboard or another controller still holds it.
// On the keyboard, two physical keys may feed one key (Enter and the
// keypad's Enter): the key stays down while either of them is.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace kit {

class KeyLatch {
public:
    // Who holds keys: the keyboard, and game controllers in the sources after it.
    static constexpr int kKeyboard = 0;
    static constexpr int kSources = 32;

    // The keyboard's physical key (the backend's own number for it) that
    // feeds virtualKey went down or up; auto-repeats (repeat == true) do not
    // arm the latch.
    void down(int virtualKey, bool repeat = false, int physicalKey = 0);
    void up(int virtualKey, int physicalKey = 0);

    // A controller's source takes hold of the key or lets go of it; saying
    // again what is already so changes nothing.
    void hold(int virtualKey, int source, bool held);
    // The source is gone (a controller pulled out): it lets go of every key.
    void releaseSource(int source);

    // Window lost focus: every key counts as released and unpressed.
    void clear();
    // Down now, or pressed since the previous query of this key; clears the latch.
    bool query(int virtualKey);

private:
    static constexpr int kKeys = 256;
    void set(int virtualKey, int source, bool held, bool repeat);

    struct PhysicalHold {
        int virtualKey;
        int physicalKey;
        bool operator==(const PhysicalHold&) const = default;
    };

    std::array<std::uint32_t, kKeys> holders_{};  // one bit per source
    std::array<bool, kKeys> pressed_{};
    std::vector<PhysicalHold> keyboardHolds_;  // the keyboard's keys down now
};

}  // namespace kit
