#include "web_gamepads.h"

#include <emscripten/html5.h>

#include <array>
#include <cstring>

#include "pad_keys.h"

namespace kit::web {

namespace {

// The standard mapping's buttons and axes.
constexpr int kButtonA = 0;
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
    PadKeys keys;
};
std::array<Slot, kSlots> slots;
KeyLatch* target = nullptr;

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

EM_BOOL onAnimationFrame(double /*time*/, void* /*user*/) {
    if (!target) return EM_FALSE;  // the loop ends
    sampleGamepads();
    return EM_TRUE;
}

}  // namespace

void startGamepads(KeyLatch& latch) {
    target = &latch;
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
}

void sampleGamepads() {
    if (!target || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = emscripten_get_num_gamepads();
    for (int i = 0; i < kSlots; ++i) {
        EmscriptenGamepadEvent pad;
        // Only the standard mapping says which button is which.
        const bool usable = i < count &&
                            emscripten_get_gamepad_status(i, &pad) == EMSCRIPTEN_RESULT_SUCCESS &&
                            pad.connected && std::strcmp(pad.mapping, "standard") == 0;
        Slot& slot = slots[static_cast<std::size_t>(i)];
        if (!usable) {
            // Gone, or never there: whatever it held, nobody holds now.
            if (slot.present) target->releaseSource(sourceOf(i));
            slot = Slot{};
            continue;
        }
        slot.present = true;
        slot.keys.apply(inputsOf(pad), *target, sourceOf(i));
    }
}

void stopGamepads() {
    if (!target) return;
    for (int i = 0; i < kSlots; ++i) target->releaseSource(sourceOf(i));
    slots = {};
    target = nullptr;
}

}  // namespace kit::web
