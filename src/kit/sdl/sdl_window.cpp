#include "sdl_window.h"

#include <SDL_syswm.h>

#include <cstdlib>

namespace kit::sdl {

namespace {

// The X server's resources (what xrdb -query prints), where desktops put
// Xft.dpi. SDL loads Xlib at run time, and so does this: the game needs no
// X library of its own, and on Wayland there is none to ask.
std::string xResources(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    void* xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib) return {};
    using ResourceString = char* (*)(void*);
    const auto resourceString = reinterpret_cast<ResourceString>(SDL_LoadFunction(xlib, "XResourceManagerString"));
    const char* text = resourceString ? resourceString(info.info.x11.display) : nullptr;
    std::string resources = text ? text : "";
    SDL_UnloadObject(xlib);
    return resources;
}

Area usableArea(SDL_Window* window) {
    SDL_Rect usable{0, 0, 0, 0};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return {0, 0, 1 << 15, 1 << 15};
    return {usable.x, usable.y, usable.w, usable.h};
}

}  // namespace

SDL_Window* FittedWindow::open(const std::string& title, int left, int top, Size page) {
    left_ = left;
    top_ = top;
    page_ = page;
    // Hidden until its size is known: the desktop's scale factor needs the
    // window's connection to the X server.
    window_ = SDL_CreateWindow(title.c_str(), left, top, page.width, page.height,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window_) return nullptr;
    scale_ = desktopScale(std::getenv("GDK_SCALE"), std::getenv("QT_SCALE_FACTOR"), xResources(window_));
    // Small enough for any screen, large enough to read.
    SDL_SetWindowMinimumSize(window_, page.width / 5, page.height / 5);
    // The frame is not known before the window manager has taken the window.
    fit(Frame{0, 0, 0, 0});
    SDL_ShowWindow(window_);
    SDL_PumpEvents();
    frameSeen();
    return window_;
}

void FittedWindow::frameSeen() {
    if (framed_ || !window_) return;
    Frame frame{0, 0, 0, 0};
    if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) return;
    if (frame.top == 0 && frame.left == 0 && frame.bottom == 0 && frame.right == 0) return;
    framed_ = true;
    // The player got there first.
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) return;
    fit(frame);
}

void FittedWindow::fit(Frame frame) {
    const Area usable = usableArea(window_);
    const Size size = windowSize(page_, scale_, usable, frame);
    int x = 0, y = 0;
    windowPlace(left_, top_, size, usable, frame, x, y);
    Size now{0, 0};
    SDL_GetWindowSize(window_, &now.width, &now.height);
    if (now != size) SDL_SetWindowSize(window_, size.width, size.height);
    int nowX = 0, nowY = 0;
    SDL_GetWindowPosition(window_, &nowX, &nowY);
    if (nowX != x || nowY != y) SDL_SetWindowPosition(window_, x, y);
}

void FittedWindow::toggleFullscreen() {
    if (!window_) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace kit::sdl
