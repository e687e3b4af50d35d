// Key state as the game reads it: a key counts as pressed while it is down
// and, once, after it was pressed since its previous query. Backends feed it
// key events; GetAsyncKeyState reads it.
#pragma once

#include <array>

namespace kit {

class KeyLatch {
public:
    // A key went down; auto-repeats (repeat == true) do not arm the latch.
    void down(int virtualKey, bool repeat = false);
    void up(int virtualKey);
    // Window lost focus: every key counts as released and unpressed.
    void clear();
    // Down now, or pressed since the previous query of this key; clears the latch.
    bool query(int virtualKey);

private:
    static constexpr int kKeys = 256;
    std::array<bool, kKeys> down_{};
    std::array<bool, kKeys> pressed_{};
};

}  // namespace kit
