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

}  // namespace kit
