#include "sdl_window.h"

#include "platform.h"

namespace kit::sdl {

namespace {

Area usableArea(SDL_Window* window) {
    SDL_Rect usable{0, 0, 0, 0};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0)
        return {0, 0, 1 << 15, 1 << 15};
    return {usable.x, usable.y, usable.w, usable.h};
}

// Every screen together; empty when SDL knows none.
Area desktopArea() {
    SDL_Rect all{0, 0, 0, 0};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect screen;
        if (SDL_GetDisplayBounds(i, &screen) == 0) SDL_UnionRect(&all, &screen, &all);
    }
    return {all.x, all.y, all.w, all.h};
}

}  // namespace

SDL_Window* FittedWindow::open(const std::string& title, int left, int top, Size page) {
    left_ = left;
    top_ = top;
    page_ = page;
    // Hidden until its size is known: the desktop's scale factor may need
    // the window's connection to the desktop.
    window_ = SDL_CreateWindow(title.c_str(), left, top, page.width, page.height,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | platform::windowFlags());
    if (!window_) return nullptr;
    scale_ = platform::desktopScale(window_);
    // Small enough for any screen, large enough to read.
    SDL_SetWindowMinimumSize(window_, page.width / 5, page.height / 5);
    // The frame is not known before the window manager has taken the window.
    fit(Frame{0, 0, 0, 0});
    SDL_ShowWindow(window_);
    SDL_PumpEvents();
    frameSeen();
    platform::windowShown(window_);
    return window_;
}

void FittedWindow::frameSeen() {
    if (framed_ || !window_) return;
    Frame frame{0, 0, 0, 0};
    if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) !=
        0)
        return;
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

Size FittedWindow::limit() const { return windowLimit(desktopArea(), page_); }

void FittedWindow::keepWithinLimit() {
    if (!window_) return;
    Size now{0, 0};
    SDL_GetWindowSize(window_, &now.width, &now.height);
    const Size kept = withinLimit(now, limit());
    if (kept != now) SDL_SetWindowSize(window_, kept.width, kept.height);
}

void FittedWindow::toggleFullscreen() {
    if (!window_) return;
    if (bareFullscreen_ || !platform::hasWindowManager(window_)) {
        toggleBareFullscreen();
        return;
    }
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (flags & SDL_WINDOW_FULLSCREEN) {
        SDL_SetWindowFullscreen(window_, 0);
        // SDL leaves fullscreen to a plain window: back to maximised if it was.
        if (maximisedBefore_) SDL_MaximizeWindow(window_);
    } else {
        maximisedBefore_ = (flags & SDL_WINDOW_MAXIMIZED) != 0;
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

void FittedWindow::toggleBareFullscreen() {
    // With no window manager nobody acts on SDL's fullscreen request, and the
    // window has no frame: a window as large as the screen is fullscreen.
    if (bareFullscreen_) {
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        bareFullscreen_ = false;
        return;
    }
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) != 0) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
    bareFullscreen_ = true;
}

}  // namespace kit::sdl
