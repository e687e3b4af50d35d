/*
 * Turns key events into one answer per key. Keyboard and controller events all end in set(), which
 * keeps a bit mask of holders and a separate press flag for each key; query() reads both but uses
 * up only the flag. The keyboard has a single bit however many physical keys feed it, so down()
 * and up() list those keys and the bit goes with the last one.
 */
#include "key_latch.h"

#include <algorithm>

namespace kit {

namespace {
bool validKey(int key) { return key >= 0 && key < 256; }
bool validSource(int source) { return source >= 0 && source < KeyLatch::kSources; }
}  // namespace

void KeyLatch::set(int virtualKey, int source, bool held, bool repeat) {
    if (!validKey(virtualKey) || !validSource(source)) return;
    const std::uint32_t bit = std::uint32_t{1} << source;
    std::uint32_t& holders = holders_[virtualKey];
    // Letting go leaves pressed_ alone, so a tap that begins and ends between two queries is still
    // reported once.
    if (!held) {
        holders &= ~bit;
        return;
    }
    // A press is the key going from nobody's to somebody's.
    if (!repeat && holders == 0) pressed_[virtualKey] = true;
    // Repeats set the bit too: after clear(), a key still held counts as down again from its next
    // repeat, without arming the latch.
    holders |= bit;
}

void KeyLatch::down(int virtualKey, bool repeat, int physicalKey) {
    if (!validKey(virtualKey)) return;
    const PhysicalHold hold{virtualKey, physicalKey};
    // Iterator algorithms, not ranges ones: the browser's C++ library lacks those.
    if (std::find(keyboardHolds_.begin(), keyboardHolds_.end(), hold) == keyboardHolds_.end())
        keyboardHolds_.push_back(hold);
    set(virtualKey, kKeyboard, true, repeat);
}

void KeyLatch::up(int virtualKey, int physicalKey) {
    if (!validKey(virtualKey)) return;
    const PhysicalHold hold{virtualKey, physicalKey};
    keyboardHolds_.erase(std::remove(keyboardHolds_.begin(), keyboardHolds_.end(), hold),
                         keyboardHolds_.end());
    // Up on the keyboard only once no other physical key holds it.
    if (std::none_of(keyboardHolds_.begin(), keyboardHolds_.end(),
                     [virtualKey](const PhysicalHold& h) { return h.virtualKey == virtualKey; }))
        set(virtualKey, kKeyboard, false, false);
}

void KeyLatch::hold(int virtualKey, int source, bool held) { set(virtualKey, source, held, false); }

void KeyLatch::releaseSource(int source) {
    if (!validSource(source)) return;
    for (int key = 0; key < kKeys; ++key) set(key, source, false, false);
}

void KeyLatch::clear() {
    holders_.fill(0);
    pressed_.fill(false);
    keyboardHolds_.clear();
}

bool KeyLatch::query(int virtualKey) {
    if (!validKey(virtualKey)) return false;
    const bool result = holders_[virtualKey] != 0 || pressed_[virtualKey];
    pressed_[virtualKey] = false;
    return result;
}

}  // namespace kit
