#include "key_latch.h"

namespace kit {

namespace {
bool valid(int key) { return key >= 0 && key < 256; }
}  // namespace

void KeyLatch::down(int virtualKey, bool repeat) {
    if (!valid(virtualKey)) return;
    if (!repeat && !down_[virtualKey]) pressed_[virtualKey] = true;
    down_[virtualKey] = true;
}

void KeyLatch::up(int virtualKey) {
    if (valid(virtualKey)) down_[virtualKey] = false;
}

void KeyLatch::clear() {
    down_.fill(false);
    pressed_.fill(false);
}

bool KeyLatch::query(int virtualKey) {
    if (!valid(virtualKey)) return false;
    const bool result = down_[virtualKey] || pressed_[virtualKey];
    pressed_[virtualKey] = false;
    return result;
}

}  // namespace kit
