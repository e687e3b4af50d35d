// The game's window on the screen it meets. It opens at the page's size
// times the desktop's scale factor where the screen holds that, else as
// large as fits, keeping the page's shape; it is fitted again once the
// window manager's frame is known; the player may resize, maximise or make
// it fullscreen, up to the desktop's size. The SDL backend owns one: open()
// from initwindow, frameSeen() on window events, keepWithinLimit() when the
// size changed, toggleFullscreen() on F11 and Alt+Enter.
#pragma once

#include <string>

#include <SDL.h>

#include "window_fit.h"

namespace kit::sdl {

class FittedWindow {
public:
    // Creates and shows the window for a page of `page` size, its framed
    // window's outer corner wanted at (left, top). Null on failure, with
    // SDL_GetError() saying why.
    SDL_Window* open(const std::string& title, int left, int top, Size page);

    // The frame may have become known: once it is, the window is fitted
    // again so that it lies on the usable area with its frame.
    void frameSeen();

    // Anyone may size the window (another client, a window manager): one
    // larger than the desktop is sized back to it, before the window's
    // surface is fetched at that size. No largest size is asked of window
    // managers: some would then not maximise it.
    void keepWithinLimit();

    void toggleFullscreen();

    // The desktop's scale factor the window was opened for (1 or more).
    double scale() const { return scale_; }

private:
    void fit(Frame frame);
    Size limit() const;
    void toggleBareFullscreen();

    SDL_Window* window_ = nullptr;
    int left_ = 0;
    int top_ = 0;
    Size page_{0, 0};
    double scale_ = 1;
    bool framed_ = false;
    bool maximisedBefore_ = false;  // when fullscreen began
    bool bareFullscreen_ = false;
    Area windowed_{0, 0, 0, 0};  // where the window was before a bare fullscreen
};

}  // namespace kit::sdl
