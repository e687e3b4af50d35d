#include "web_gamepads.h"

#include <emscripten/html5.h>

#include <array>
#include <cstring>

#include "pad_keys.h"

namespace kit::web {

namespace {

// The standard mapping's buttons and axes.
constexpr int kButtonA = 0;
constexpr int kButtonBack = 8;
constexpr int kButtonStart = 9;
constexpr int kDpadUp = 12;
constexpr int kDpadDown = 13;
constexpr int kDpadLeft = 14;
constexpr int kDpadRight = 15;
constexpr int kStickX = 0;
constexpr int kStickY = 1;

// One slot per index of navigator.getGamepads(), each its own latch source.
constexpr int kSlots = KeyLatch::kSources - 1;
struct Slot {
    bool present = false;
    bool back = false;  // Back is down
    PadKeys keys;
};
std::array<Slot, kSlots> slots;
KeyLatch* target = nullptr;
void (*backPressed)() = nullptr;
// Whether the animation-frame loop runs: only while some pad is there, so
// that a page without one spends no frames on them.
bool watching = false;

int sourceOf(int slot) { return KeyLatch::kKeyboard + 1 + slot; }

bool pressed(const EmscriptenGamepadEvent& pad, int button) {
    return button < pad.numButtons && (pad.digitalButton[button] || pad.analogButton[button] > 0.5);
}

float axis(const EmscriptenGamepadEvent& pad, int which) {
    return which < pad.numAxes ? static_cast<float>(pad.axis[which]) : 0.0f;
}

PadInputs inputsOf(const EmscriptenGamepadEvent& pad) {
    PadInputs in;
    in.dpadUp = pressed(pad, kDpadUp);
    in.dpadDown = pressed(pad, kDpadDown);
    in.dpadLeft = pressed(pad, kDpadLeft);
    in.dpadRight = pressed(pad, kDpadRight);
    in.a = pressed(pad, kButtonA);
    in.start = pressed(pad, kButtonStart);
    in.stickX = axis(pad, kStickX);
    in.stickY = axis(pad, kStickY);
    return in;
}

// Whether any pad is there.
bool sample() {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return false;
    bool anyPad = false;
    const int count = emscripten_get_num_gamepads();
    for (int i = 0; i < kSlots; ++i) {
        EmscriptenGamepadEvent pad;
        const bool there = i < count &&
                           emscripten_get_gamepad_status(i, &pad) == EMSCRIPTEN_RESULT_SUCCESS &&
                           pad.connected;
        anyPad = anyPad || there;
        Slot& slot = slots[static_cast<std::size_t>(i)];
        // Only the standard mapping says which button is which.
        if (!there || std::strcmp(pad.mapping, "standard") != 0) {
            // Gone, or never there: whatever it held, nobody holds now.
            if (slot.present) target->releaseSource(sourceOf(i));
            slot = Slot{};
            continue;
        }
        slot.present = true;
        slot.keys.apply(inputsOf(pad), *target, sourceOf(i));
        // A press, not a button held down: the pause must not flicker.
        const bool back = pressed(pad, kButtonBack);
        if (back && !slot.back && backPressed) backPressed();
        slot.back = back;
    }
    return anyPad;
}

EM_BOOL onAnimationFrame(double /*time*/, void* /*user*/) {
    // The loop ends when the last pad has gone; the next to connect starts
    // it again.
    watching = target && sample();
    return watching ? EM_TRUE : EM_FALSE;
}

void watch() {
    if (watching || !target) return;
    watching = true;
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
}

}  // namespace

void startGamepads(KeyLatch& latch, void (*onBack)()) {
    target = &latch;
    backPressed = onBack;
    // One look, for a pad the page already knows; any other announces
    // itself (gamepadConnected()).
    watch();
}

void feedGamepadsTo(KeyLatch& latch) {
    if (target) target = &latch;
}

void gamepadConnected() { watch(); }

void sampleGamepads() {
    if (watching) sample();
}

void stopGamepads() {
    if (!target) return;
    for (int i = 0; i < kSlots; ++i) target->releaseSource(sourceOf(i));
    slots = {};
    target = nullptr;
}

}  // namespace kit::web
