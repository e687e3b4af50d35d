#include "video_driver.h"

#include <SDL.h>

#include <array>

#include "platform.h"

namespace kit::sdl::video_driver {

namespace {

bool unseenAllowed = false;

// SDL's drivers that draw into memory and show nothing on any screen
// ("evdev" is the dummy driver reading the keyboard's devices).
bool drawsUnseen(const char* driver) {
    static constexpr std::array<const char*, 3> kUnseen = {"dummy", "offscreen", "evdev"};
    for (const char* name : kUnseen)
        if (SDL_strcasecmp(driver, name) == 0) return true;
    return false;
}

}  // namespace

std::string whyNoVideo() {
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (!chosen || !*chosen) return platform::whyNoDisplay();
    return std::string("the video driver \"") + chosen +
           "\" (SDL_VIDEODRIVER) cannot start: " + SDL_GetError();
}

std::string whyUnseen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (unseenAllowed || !driver || !drawsUnseen(driver)) return {};
    return std::string("the video driver \"") + driver +
           "\" (SDL_VIDEODRIVER) shows no window on any screen";
}

void allowUnseen() { unseenAllowed = true; }

}  // namespace kit::sdl::video_driver
