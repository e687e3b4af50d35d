#include "sdl_controller.h"

#include <SDL.h>

#include <algorithm>

namespace kit::sdl {

namespace {

// SDL's axes run from -32768 to 32767.
float fraction(Sint16 value) { return std::clamp(value / 32767.0f, -1.0f, 1.0f); }

float axis(SDL_GameController* controller, SDL_GameControllerAxis which) {
    return fraction(SDL_GameControllerGetAxis(controller, which));
}

bool button(SDL_GameController* controller, SDL_GameControllerButton which) {
    return SDL_GameControllerGetButton(controller, which) != 0;
}

}  // namespace

PadInputs readPad(SDL_GameController* controller) {
    PadInputs pad;
    pad.dpadUp = button(controller, SDL_CONTROLLER_BUTTON_DPAD_UP);
    pad.dpadDown = button(controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    pad.dpadLeft = button(controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    pad.dpadRight = button(controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    pad.a = button(controller, SDL_CONTROLLER_BUTTON_A);
    pad.start = button(controller, SDL_CONTROLLER_BUTTON_START);
    pad.stickX = axis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    pad.stickY = axis(controller, SDL_CONTROLLER_AXIS_LEFTY);
    return pad;
}

void Controllers::start() {
    // SDL reads SDL_GAMECONTROLLERCONFIG (and SDL_GAMECONTROLLERCONFIG_FILE)
    // here, over its own database. Should this fail, no controller events
    // come and the keyboard plays alone.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Controllers::handle(const SDL_Event& event, KeyLatch& latch) {
    // Each event is handled as it comes, with what it says rather than the
    // pad's latest state, so a press and its release in one batch of events
    // still arm the latch, as a quick key press does.
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: plugged(event.cdevice.which, latch); break;
        case SDL_CONTROLLERDEVICEREMOVED: pulled(event.cdevice.which, latch); break;
        case SDL_CONTROLLERDEVICEREMAPPED:
            if (Pad* pad = find(event.cdevice.which)) {
                pad->inputs = readPad(pad->controller);
                pad->keys.apply(pad->inputs, latch, pad->source);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (Pad* pad = find(event.cbutton.which)) {
                const bool down = event.cbutton.state == SDL_PRESSED;
                PadInputs& in = pad->inputs;
                switch (event.cbutton.button) {
                    case SDL_CONTROLLER_BUTTON_DPAD_UP: in.dpadUp = down; break;
                    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: in.dpadDown = down; break;
                    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: in.dpadLeft = down; break;
                    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: in.dpadRight = down; break;
                    case SDL_CONTROLLER_BUTTON_A: in.a = down; break;
                    case SDL_CONTROLLER_BUTTON_START: in.start = down; break;
                    case SDL_CONTROLLER_BUTTON_BACK: return down;
                    default: return false;
                }
                pad->keys.apply(in, latch, pad->source);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            // One axis per event: a thumb on its way passes through the
            // positions between, and the stick's hysteresis keeps the
            // arrow it holds steady meanwhile.
            if (Pad* pad = find(event.caxis.which)) {
                const float value = fraction(event.caxis.value);
                if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad->inputs.stickX = value;
                else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad->inputs.stickY = value;
                else return false;
                pad->keys.apply(pad->inputs, latch, pad->source);
            }
            break;
        default: break;
    }
    return false;
}

void Controllers::plugged(int deviceIndex, KeyLatch& latch) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    const int source = freeSource();
    if (find(id) || source < 0) {
        // Already ours (seen at start and announced again), or more pads
        // than the latch has sources: this one stays out.
        SDL_GameControllerClose(controller);
        return;
    }
    // Its stick counts as it stands. Its buttons count from their next
    // press: SDL reports no release of a D-pad hat held while the pad was
    // opened, so a button taken as down here might never come up.
    const PadInputs now = readPad(controller);
    PadInputs inputs;
    inputs.stickX = now.stickX;
    inputs.stickY = now.stickY;
    pads_.push_back(Pad{controller, id, source, inputs, PadKeys{}});
    pads_.back().keys.apply(pads_.back().inputs, latch, source);
}

void Controllers::pulled(SDL_JoystickID id, KeyLatch& latch) {
    const auto pad =
        std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
    if (pad == pads_.end()) return;
    // Whatever it held, nobody holds now.
    latch.releaseSource(pad->source);
    SDL_GameControllerClose(pad->controller);
    pads_.erase(pad);
}

Controllers::Pad* Controllers::find(SDL_JoystickID id) {
    for (Pad& pad : pads_)
        if (pad.id == id) return &pad;
    return nullptr;
}

int Controllers::freeSource() const {
    for (int source = KeyLatch::kKeyboard + 1; source < KeyLatch::kSources; ++source) {
        const bool taken = std::any_of(pads_.begin(), pads_.end(),
                                       [source](const Pad& p) { return p.source == source; });
        if (!taken) return source;
    }
    return -1;
}

}  // namespace kit::sdl
