// The player's window icon. The backend's setIcon hands the pixels to
// setWindowIcon, before the window opens or at any time after; open calls
// applyWindowIcon once the window exists.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace kit::sdl {

// rgba holds width * height pixels, 4 bytes each (red, green, blue, alpha),
// row by row; it is copied.
void setWindowIcon(const std::uint8_t* rgba, int width, int height);

// Gives the icon, if one was set, to this window and to later calls of
// setWindowIcon.
void applyWindowIcon(SDL_Window* window);

}  // namespace kit::sdl
