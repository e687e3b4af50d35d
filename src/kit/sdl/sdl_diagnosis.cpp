/*
 * Builds a plain-text report of the video driver, the screens, the size a window would get and the
 * controllers SDL finds. The screen and window parts run only while SDL's video is up, as both
 * query it; the controller part starts its own subsystem, so it is reported even when video fails.
 * A failed step becomes a line of the report instead of ending it, and what is started is stopped
 * before the text is returned.
 */
#include "sdl_diagnosis.h"

#include <SDL.h>

#include <cstdio>

#include "platform.h"
#include "video_driver.h"

namespace kit::sdl {

namespace {

std::string number(double value) {
    char text[32];
    // %g drops trailing zeros and keeps six significant digits: 1.5 gives "1.5" and 2.0 gives "2",
    // well within the 32 bytes.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string rect(const SDL_Rect& r) {
    return std::to_string(r.w) + " x " + std::to_string(r.h) + " at (" + std::to_string(r.x) +
           ", " + std::to_string(r.y) + ")";
}

std::string screens() {
    std::string out;
    const int count = SDL_GetNumVideoDisplays();
    if (count < 1) return std::string("screen: none found: ") + SDL_GetError() + "\n";
    for (int d = 0; d < count; ++d) {
        SDL_Rect bounds{}, usable{};
        // The name can be null; the brackets are then left out and the number alone marks the
        // screen.
        const char* name = SDL_GetDisplayName(d);
        out += "screen " + std::to_string(d) + (name ? std::string(" (") + name + ")" : "") + ": ";
        out += SDL_GetDisplayBounds(d, &bounds) == 0 ? rect(bounds) : "size unknown";
        out += SDL_GetDisplayUsableBounds(d, &usable) == 0 ? ", usable area " + rect(usable)
                                                           : ", usable area unknown";
        out += "\n";
    }
    return out;
}

// The scale and the window's size as the window would open: hidden, never shown.
std::string window(Size page) {
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, page.width, page.height, SDL_WINDOW_HIDDEN);
    if (!probe)
        return std::string("desktop scale: unknown: no window to ask: ") + SDL_GetError() + "\n";
    std::string from;
    const double scale = platform::desktopScale(probe, &from);
    const int display = SDL_GetWindowDisplayIndex(probe);
    // Bounds of 32768 a side stand in when the window's display is unknown, so there is still an
    // area to fit the page into.
    SDL_Rect usable{0, 0, 1 << 15, 1 << 15};
    if (display >= 0) SDL_GetDisplayUsableBounds(display, &usable);
    // The scale, its source and the display are held in locals by now, so nothing below needs the
    // probe.
    SDL_DestroyWindow(probe);

    const Size size =
        windowSize(page, scale, {usable.x, usable.y, usable.w, usable.h}, {0, 0, 0, 0});
    std::string out =
        "desktop scale: " + number(scale) + " (" + number(100 * scale) + " %), from " + from + "\n";
    out += "window: " + std::to_string(size.width) + " x " + std::to_string(size.height) +
           " for the " + std::to_string(page.width) + " x " + std::to_string(page.height) +
           " picture, on screen " + std::to_string(display) + ": ";
    // Example: a 640-wide page at scale 2 that comes out 960 wide is reported as scaled 1.5 times,
    // and since 960 is less than 1280 the usable area is named as the reason.
    if (size == page) out += "the picture pixel for pixel";
    else
        out +=
            "the picture scaled " + number(static_cast<double>(size.width) / page.width) +
            " times (" +
            (size.width < page.width * scale ? "the usable area is smaller than the scaled picture"
                                             : "the desktop's scale") +
            ")";
    return out + "\n";
}

std::string controllers() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return std::string("controllers: cannot look: ") + SDL_GetError() + "\n";
    std::string out;
    const int count = SDL_NumJoysticks();
    // Also covers SDL's negative error return, for which the loop below does not run either.
    if (count <= 0) out = "controllers: none found\n";
    for (int i = 0; i < count; ++i) {
        const char* name = SDL_JoystickNameForIndex(i);
        out += "controller " + std::to_string(i) + ": \"" + (name ? name : "no name") + "\", ";
        if (!SDL_IsGameController(i)) {
            out +=
                "no mapping, so the game does not read it (SDL_GAMECONTROLLERCONFIG can give "
                "one)\n";
            continue;
        }
        char* mapping = SDL_GameControllerMappingForDeviceIndex(i);
        out += std::string("mapping ") + (mapping ? mapping : "unknown") + "\n";
        // SDL allocates the mapping string for the caller, so it is freed once its text is in the
        // report.
        SDL_free(mapping);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return out;
}

}  // namespace

std::string diagnosis(Size page) {
    std::string out;
    // Comes before SDL_Init, which is where SDL settles on its video driver.
    platform::chooseVideoDriver();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        out += "video driver: none: " + video_driver::whyNoVideo() + "\n";
        out += "screen: none, so no desktop scale and no window to tell of\n";
    } else {
        out += std::string("video driver: ") + SDL_GetCurrentVideoDriver();
        const std::string unseen = video_driver::whyUnseen();
        out += (unseen.empty() ? "" : ", where the game does not start: " + unseen) + "\n";
        out += screens();
        out += window(page);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    out += controllers();
    SDL_Quit();
    return out;
}

}  // namespace kit::sdl
