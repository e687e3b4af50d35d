// Which virtual-key code an SDL key stands for. The SDL backend calls it for
// every key event before feeding the key latch.
#pragma once

#include <SDL_scancode.h>

namespace kit::sdl {

// The virtual-key code of the key at this scancode, or -1 for a key that
// GetAsyncKeyState does not report.
int virtualKey(SDL_Scancode scancode);

}  // namespace kit::sdl
