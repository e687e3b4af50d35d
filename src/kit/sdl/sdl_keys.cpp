/*
 * Translates SDL scancodes into Windows virtual-key codes and picks out the Enter and fullscreen
 * keys. The functions keep no state: NumLock, the modifiers and the keyboard array come from the
 * caller.
 */
#include "sdl_keys.h"

#include <algorithm>

namespace kit::sdl {

namespace {

constexpr int kLeft = 0x25;
constexpr int kUp = 0x26;
constexpr int kRight = 0x27;
constexpr int kDown = 0x28;
constexpr int kNumpad0 = 0x60;

// Takes keypad digit scancodes only. Keypad 8 gives 0x68 with NumLock on and kUp with it off;
// keypad 5 gives 0x65, or -1 with it off.
int keypad(SDL_Scancode scancode, bool numLock) {
    // SDL numbers the keypad 1 to 9, then 0.
    const int digit = scancode == SDL_SCANCODE_KP_0 ? 0 : 1 + (scancode - SDL_SCANCODE_KP_1);
    if (numLock) return kNumpad0 + digit;
    switch (digit) {
        case 8: return kUp;
        case 4: return kLeft;
        case 6: return kRight;
        case 2: return kDown;
        default: return -1;
    }
}

}  // namespace

bool isEnter(SDL_Scancode scancode) { return std::ranges::count(kEnterKeys, scancode) != 0; }

bool enterHeld(const Uint8* keyboardState) {
    return std::ranges::any_of(
        kEnterKeys, [keyboardState](SDL_Scancode key) { return keyboardState[key] != 0; });
}

int virtualKey(SDL_Scancode scancode, bool numLock) {
    // Scancodes, not keycodes: a key keeps its meaning whatever the layout.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 'A' + (scancode - SDL_SCANCODE_A);
    // SDL places 0 after 9, so '0' has its own case in the switch below.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_0)
        return keypad(scancode, numLock);
    if (isEnter(scancode)) return 0x0D;
    switch (scancode) {
        case SDL_SCANCODE_0: return '0';
        case SDL_SCANCODE_ESCAPE: return 0x1B;
        case SDL_SCANCODE_PAUSE: return 0x13;
        case SDL_SCANCODE_SPACE: return 0x20;
        case SDL_SCANCODE_LEFT: return kLeft;
        case SDL_SCANCODE_UP: return kUp;
        case SDL_SCANCODE_RIGHT: return kRight;
        case SDL_SCANCODE_DOWN: return kDown;
        default: return -1;
    }
}

bool togglesFullscreen(SDL_Scancode scancode, Uint16 modifiers) {
    if (scancode == SDL_SCANCODE_F11) return true;
    // KMOD_ALT holds the bits of both Alt keys, so either one is enough; Enter alone returns
    // false.
    return isEnter(scancode) && (modifiers & KMOD_ALT) != 0;
}

}  // namespace kit::sdl
