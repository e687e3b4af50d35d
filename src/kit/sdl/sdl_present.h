// Puts the visual page on the window's surface. It keeps a copy of what the
// window shows (tile_mirror.h) and converts and sends only the tiles that
// changed, so an unchanged picture sends nothing. A window of the page's size shows it pixel for
// pixel; any other size shows it scaled to the largest area of its shape, centred between black
// bars, and only the screen pixels that the changed tiles reach are scaled again. The SDL backend
// calls present() in every delay and repaint() when the window was exposed or resized.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "page.h"
#include "scaler.h"
#include "tile_mirror.h"
#include "wayland_surface.h"
#include "window_fit.h"

namespace kit::sdl {

class Presenter {
public:
    // After the window is created: fetches its surface and shows black,
    // which is what a fresh page holds.
    bool attach(SDL_Window* window, int width, int height);

    // Shows the page if its picture differs from what the window shows. All
    // changed tiles go out in one update, so a new page never shows half drawn.
    // True when something went out.
    bool present(const Page& visual);

    // Sends the whole picture again, fetching the surface anew first: after
    // an expose, or a size change that replaced the surface.
    void repaint();

private:
    bool fetchSurface();
    void convert(int left, int top, int width, int height);
    void scaleRuns();
    void paintBars();
    void send(const SDL_Rect* rects, int count);
    bool show(const SDL_Rect* rects, int count);

    SDL_Window* window_ = nullptr;
    WaylandSurface wayland_;  // in place of SDL's window surface, on Wayland
    SDL_Surface* surface_ = nullptr;
    std::uint32_t lutFormat_ = SDL_PIXELFORMAT_UNKNOWN;
    std::array<std::uint32_t, 16> lut_{};  // colour number to surface pixel
    int width_ = 0;
    int height_ = 0;
    TileMirror mirror_;  // colour numbers the window shows
    std::vector<SDL_Rect> rects_;
    // The scaled picture: where it lies on the surface, and how to fill it.
    bool scaled_ = false;
    Size surfaceSize_{0, 0};
    Area picture_{0, 0, 0, 0};
    Scaler scaler_;
    PixelLayout layout_;
    std::vector<SDL_Rect> screenRects_;
};

}  // namespace kit::sdl
