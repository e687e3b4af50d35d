// Game controllers on the desktop, through SDL's game controller API: the
// D-pad and the left stick press the arrow keys, A and Start press Enter,
// in the same key latch as the keyboard (pad_keys.h); Back is the pause's. Each controller holds
// its keys in a source of its own, so a key is down while the keyboard or
// any controller holds it. SDL names the buttons from its own mapping
// database, and from SDL_GAMECONTROLLERCONFIG for pads it does not know.
#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <vector>

#include "key_latch.h"
#include "pad_keys.h"

namespace kit::sdl {

class Controllers {
public:
    // Called by the backend once SDL runs: starts SDL's controller support.
    // The controllers already plugged in then arrive as events, as those
    // plugged in later do. Without it the game plays on, with the keyboard.
    void start();

    // Called by the backend for every controller event (plugged in, pulled
    // out, remapped, button, axis) as it drains SDL's events. True when the
    // event is a press of Back (Select), which pauses and resumes the game
    // and holds no key.
    bool handle(const SDL_Event& event, KeyLatch& latch);

private:
    struct Pad {
        SDL_GameController* controller;
        SDL_JoystickID id;
        int source;        // its source in the key latch
        PadInputs inputs;  // as its events left it
        PadKeys keys;
    };

    void plugged(int deviceIndex, KeyLatch& latch);
    void pulled(SDL_JoystickID id, KeyLatch& latch);
    Pad* find(SDL_JoystickID id);
    int freeSource() const;

    std::vector<Pad> pads_;
};

// The kit's reading of an SDL controller's buttons and axes.
PadInputs readPad(SDL_GameController* controller);

}  // namespace kit::sdl
