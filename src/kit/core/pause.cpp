#include "pause.h"

namespace kit {

bool isPauseKey(int virtualKey) {
    return virtualKey == kPauseKeyP || virtualKey == kPauseKeyPause ||
           virtualKey == kPauseKeyEscape;
}

bool Pause::keyDown(int virtualKey, bool repeat) {
    if (!isPauseKey(virtualKey)) return false;
    // Held down, a key repeats; the pause must not flicker on and off with it.
    if (!repeat) toggle();
    return true;
}

void Pause::focusLost(double now) {
    if (focusLost_) return;
    focusLost_ = true;
    lostAt_ = now;
}

void Pause::update(double now) {
    if (!focusLost_ || now - lostAt_ < kFocusGrace) return;
    focusLost_ = false;
    paused_ = true;
}

}  // namespace kit
