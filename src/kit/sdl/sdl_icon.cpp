/*
 * Keeps a copy of the last valid icon and the last window given, and joins them as soon as both
 * are known, so the two calls work in either order.
 */
#include "sdl_icon.h"

#include <SDL.h>

#include <vector>

namespace kit::sdl {

namespace {
std::vector<std::uint8_t> iconPixels;
int iconWidth = 0;
int iconHeight = 0;
SDL_Window* iconWindow = nullptr;

void apply() {
    if (!iconWindow || iconPixels.empty()) return;
    // The surface borrows iconPixels instead of copying them, so it must be gone before the vector
    // next changes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        iconPixels.data(), iconWidth, iconHeight, 32, iconWidth * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;  // no icon is no reason to stop the game
    SDL_SetWindowIcon(iconWindow, surface);
    SDL_FreeSurface(surface);
}
}  // namespace

void setWindowIcon(const std::uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return;
    iconPixels.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    iconWidth = width;
    iconHeight = height;
    apply();
}

void applyWindowIcon(SDL_Window* window) {
    iconWindow = window;
    apply();
}

}  // namespace kit::sdl
