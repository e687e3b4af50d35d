// A game controller as the keys the game reads: the D-pad and the left stick
// are the arrow keys, A (the bottom face button) and Start are Enter. The
// desktop's and the browser's controller code read their pads their own way
// and both hand the state here, so a pad plays alike everywhere.
#pragma once

#include "key_latch.h"

namespace kit {

// What one pad has down, as the kit reads it.
struct PadInputs {
    bool dpadUp = false;
    bool dpadDown = false;
    bool dpadLeft = false;
    bool dpadRight = false;
    bool a = false;
    bool start = false;
    float stickX = 0;  // -1 full left .. 1 full right
    float stickY = 0;  // -1 full up .. 1 full down
};

// The stick's thresholds, as fractions of a full push along one axis.
struct StickZones {
    static constexpr float kPush = 0.5f;      // an arrow starts here
    static constexpr float kLetGo = 0.3f;     // ... and lasts down to here
    static constexpr float kOvertake = 0.2f;  // the other axis must lead by this to take over
};

// The arrow key the stick holds (VK_LEFT..VK_DOWN, or 0 for none), given the
// one it held before. A resting stick (within kPush of the centre) holds
// none; a push holds the arrow of the axis pushed further; a held arrow
// stays until its axis falls below kLetGo or the other axis leads by
// kOvertake, so a thumb near a diagonal or near the edge of the dead zone
// does not flicker between keys.
int stickArrow(int held, float x, float y);

// One pad's hold on the keys, in its own source of the key latch.
class PadKeys {
public:
    // Called with the pad's state whenever it may have changed; the keys
    // the pad holds follow it.
    void apply(const PadInputs& pad, KeyLatch& latch, int source);

private:
    int stickArrow_ = 0;
};

}  // namespace kit
