// Game controllers in the browser, through the Gamepad API: for pads with
// the standard mapping, the D-pad and the left stick are the arrow keys, A
// (the bottom face button) and Start are Enter, as on the desktop
// (pad_keys.h), and Back (Select) pauses and resumes. The API tells a pad's
// state only when asked, so while any pad is there they are sampled on every
// animation frame and before every key query: a press that starts and ends
// between two of the game's key reads still reaches the key latch, and
// counts once. With no pad there, nothing is sampled and no frames are asked
// for. A pad connected after the page loaded shows up, as browsers require,
// once one of its buttons is pressed; the browser then says so
// (gamepadConnected()).
#pragma once

#include "key_latch.h"

namespace kit::web {

// Called by the web backend once the canvas is open: pads hold keys in
// `latch` from now on, and a press of Back calls `onBack`.
void startGamepads(KeyLatch& latch, void (*onBack)());

// Called by the web backend as a pause begins and ends: the pads hold keys
// in `latch` from now on.
void feedGamepadsTo(KeyLatch& latch);

// Called when the browser announces a pad (kit_web.js's gamepadconnected
// listener): sampling starts, if it had stopped.
void gamepadConnected();

// Called by the web backend before each key query.
void sampleGamepads();

// Called when the program has ended: the pads let go and are no longer read.
void stopGamepads();

}  // namespace kit::web
