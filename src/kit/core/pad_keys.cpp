/*
 * Turns a pad's state into holds on the arrow keys and Enter. apply() first settles which single
 * arrow the stick gives, using the one it gave last time, then joins it with the D-pad and
 * buttons. It reports all five keys on each call, held or not, so that keys let go are released in
 * the latch.
 */
#include "pad_keys.h"

#include <cmath>

namespace kit {

namespace {

constexpr int kEnter = 0x0D;
constexpr int kLeft = 0x25;
constexpr int kUp = 0x26;
constexpr int kRight = 0x27;
constexpr int kDown = 0x28;

// How far the stick points the arrow's way, and how far across it.
float along(int arrow, float x, float y) {
    switch (arrow) {
        case kLeft: return -x;
        case kUp: return -y;
        case kRight: return x;
        case kDown: return y;
        default: return 0;
    }
}

float across(int arrow, float x, float y) {
    return arrow == kLeft || arrow == kRight ? std::fabs(y) : std::fabs(x);
}

}  // namespace

int stickArrow(int held, float x, float y) {
    if (held != 0) {
        // Negative when the stick is pushed the opposite way, so a reversal drops the held arrow
        // and the choice starts afresh below.
        const float a = along(held, x, y);
        const float b = across(held, x, y);
        // With right held at x = 0.5, y = 0.6 keeps right, while y = 0.8 hands over to down.
        const bool overtaken = b >= StickZones::kPush && b > a + StickZones::kOvertake;
        if (a >= StickZones::kLetGo && !overtaken) return held;
    }
    const float ax = std::fabs(x);
    const float ay = std::fabs(y);
    if (ax < StickZones::kPush && ay < StickZones::kPush) return 0;
    // A push exactly on the diagonal goes up or down.
    if (ax > ay) return x > 0 ? kRight : kLeft;
    return y > 0 ? kDown : kUp;
}

void PadKeys::apply(const PadInputs& pad, KeyLatch& latch, int source) {
    stickArrow_ = stickArrow(stickArrow_, pad.stickX, pad.stickY);
    latch.hold(kUp, source, pad.dpadUp || stickArrow_ == kUp);
    latch.hold(kDown, source, pad.dpadDown || stickArrow_ == kDown);
    latch.hold(kLeft, source, pad.dpadLeft || stickArrow_ == kLeft);
    latch.hold(kRight, source, pad.dpadRight || stickArrow_ == kRight);
    latch.hold(kEnter, source, pad.a || pad.start);
}

}  // namespace kit
