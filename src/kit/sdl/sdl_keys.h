// Which virtual-key code an SDL key stands for, and which keys belong to the
// window rather than the game. The SDL backend calls these for every key
// event before feeding the key latch.
#pragma once

#include <SDL_keycode.h>
#include <SDL_scancode.h>

namespace kit::sdl {

// The virtual-key code of the key at this scancode, or -1 for a key that
// GetAsyncKeyState does not report. The keypad's digits depend on NumLock:
// with it on they are the keypad's digits, with it off 8, 4, 6 and 2 are the
// arrows, as players expect.
int virtualKey(SDL_Scancode scancode, bool numLock);

// The keys that are Enter, to the game and to every window of the kit's that
// reads Enter (the report's): the main Enter and the keypad's.
constexpr SDL_Scancode kEnterKeys[] = {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER};
bool isEnter(SDL_Scancode scancode);
// Whether any Enter key is down in SDL_GetKeyboardState's array.
bool enterHeld(const Uint8* keyboardState);

// F11, and Enter with Alt held: the window's fullscreen switch, which the
// game never sees.
bool togglesFullscreen(SDL_Scancode scancode, Uint16 modifiers);

}  // namespace kit::sdl
