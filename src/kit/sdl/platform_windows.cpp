// The Windows desktop. The program declares itself per-monitor DPI aware in
// its manifest, so Windows hands it real pixels: the window's sizes are the
// screen's pixels, and the desktop's scale is the monitor's DPI over 96, as
// Windows itself reckons 100 %, 125 %, 150 %.
#include <windows.h>

#include <string>

#include "platform.h"

namespace kit::sdl::platform {

void chooseVideoDriver() { SDL_SetHint(SDL_HINT_VIDEODRIVER, "windows"); }

std::string whyNoDisplay() {
    return std::string("cannot open the desktop's video: ") + SDL_GetError();
}

// A Windows program keeps its desktop for as long as it runs.
void watchConnection() {}

double desktopScale(SDL_Window* window, std::string* from) {
    const int display = SDL_GetWindowDisplayIndex(window);
    float dpi = 0;
    if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &dpi, nullptr) != 0) {
        if (from) *from = std::string("nothing: Windows gave no DPI: ") + SDL_GetError();
        return 1;
    }
    if (from) *from = "the monitor's DPI: " + std::to_string(dpi) + " over 96";
    const double scale = dpi / 96.0;
    // Windows does not scale below 100 %, nor past ten times.
    return scale >= 1 && scale <= 10 ? scale : 1;
}

// Windows itself acts on fullscreen requests.
bool hasWindowManager(SDL_Window*) { return true; }

bool enterKnownUp() {
    // The keyboard's own state, whichever window had it when Enter came up.
    return (GetAsyncKeyState(VK_RETURN) & 0x8000) == 0;
}

}  // namespace kit::sdl::platform
