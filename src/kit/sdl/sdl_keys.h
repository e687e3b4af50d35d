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

// F11, and Enter with Alt held: the window's fullscreen switch, which the
// game never sees.
bool togglesFullscreen(SDL_Scancode scancode, Uint16 modifiers);

}  // namespace kit::sdl
