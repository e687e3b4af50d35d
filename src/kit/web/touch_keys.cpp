#include "touch_keys.h"

namespace kit::web {

void TouchKeys::press(int virtualKey) {
    if (!valid(virtualKey)) return;
    Hold& hold = holds_[virtualKey];
    ++hold.fingers;
    // Held until the cycle to come has read it and its delay has passed;
    // a press the game has not read yet joins the one before.
    hold.stage = Stage::Waiting;
    latch_.down(virtualKey);
}

void TouchKeys::lift(int virtualKey) {
    if (!valid(virtualKey) || holds_[virtualKey].fingers == 0) return;
    --holds_[virtualKey].fingers;
    releaseIfDone(virtualKey);
}

void TouchKeys::cycleRead() {
    for (Hold& hold : holds_)
        if (hold.stage == Stage::Waiting) hold.stage = Stage::Read;
}

void TouchKeys::delayEnded() {
    for (int key = 0; key < static_cast<int>(holds_.size()); ++key) {
        if (holds_[key].stage != Stage::Read) continue;
        holds_[key].stage = Stage::Done;
        releaseIfDone(key);
    }
}

void TouchKeys::clear() { holds_.fill(Hold{}); }

void TouchKeys::releaseIfDone(int key) {
    Hold& hold = holds_[key];
    if (hold.fingers > 0 || hold.stage != Stage::Done) return;
    hold.stage = Stage::Idle;
    latch_.up(key);
}

}  // namespace kit::web
