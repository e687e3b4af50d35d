#include "sdl_present.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace kit::sdl {

namespace {

// A new window surface is untouched memory (5 MB for the game's window), and
// the first repaint would fault its pages in one by one: on a virtual machine
// that was a third of the time from start to the first picture. One request
// maps them all at once. Only a speed-up: where it is unknown or refused, the
// repaint faults the pages in as before.
void prefault(const SDL_Surface* surface) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(surface->pixels);
    const auto end = start + static_cast<std::uintptr_t>(surface->pitch) *
                                 static_cast<std::uintptr_t>(surface->h);
    const std::uintptr_t first =
        (start + page - 1) & ~(page - 1);  // whole pages inside the pixels only
    const std::uintptr_t last = end & ~(page - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
    (void)surface;
#endif
}

}  // namespace

bool Presenter::attach(SDL_Window* window, int width, int height) {
    window_ = window;
    width_ = width;
    height_ = height;
    mirror_.reset(width, height);
    wayland_.attach(window);
    if (!fetchSurface()) return false;
    prefault(surface_);
    repaint();
    return true;
}

bool Presenter::fetchSurface() {
    // A window too large for SDL to count its surface's bytes gets a buffer
    // far smaller than the window from SDL: no surface is asked for at that
    // size (the fitted window sizes it back), and none is drawn on that does
    // not hold what it says.
    surface_ = nullptr;
    Size window{0, 0};
    SDL_GetWindowSize(window_, &window.width, &window.height);
    if (window.width > kMaxWindowSide || window.height > kMaxWindowSide) return false;
    SDL_Surface* surface = wayland_.attached() ? wayland_.surface() : SDL_GetWindowSurface(window_);
    if (!surface || !surface->pixels ||
        !surfaceHolds(Size{surface->w, surface->h}, surface->pitch, surface->format->BytesPerPixel))
        return false;
    surface_ = surface;
    const SDL_PixelFormat& format = *surface_->format;
    if (format.format != lutFormat_) {
        for (std::size_t i = 0; i < lut_.size(); ++i)
            lut_[i] = SDL_MapRGB(&format, kPalette[i].r, kPalette[i].g, kPalette[i].b);
        layout_ = PixelLayout{format.BytesPerPixel, format.Rshift, format.Gshift, format.Bshift,
                              format.Rloss,         format.Gloss,  format.Bloss,  format.Amask};
        lutFormat_ = format.format;
    }
    const Size size{surface_->w, surface_->h};
    if (size != surfaceSize_) {
        surfaceSize_ = size;
        scaled_ = size != Size{width_, height_};
        picture_ = pictureArea(size, Size{width_, height_});
        if (scaled_) scaler_.configure(Size{width_, height_}, picture_);
    }
    return true;
}

void Presenter::convert(int left, int top, int width, int height) {
    // The surface may be smaller than the page if something resized the window.
    width = std::min(width, surface_->w - left);
    height = std::min(height, surface_->h - top);
    if (width <= 0 || height <= 0) return;
    const int bytes = surface_->format->BytesPerPixel;
    const bool lock = SDL_MUSTLOCK(surface_);
    if (lock && SDL_LockSurface(surface_) != 0) return;
    for (int y = top; y < top + height; ++y) {
        const std::uint8_t* src = mirror_.shown().row(y) + left;
        auto* dst = static_cast<std::uint8_t*>(surface_->pixels) +
                    static_cast<std::size_t>(y) * surface_->pitch +
                    static_cast<std::size_t>(left) * bytes;
        if (bytes == 4) {
            for (int x = 0; x < width; ++x) {
                const std::uint32_t pixel = lut_[src[x] & 15];
                std::memcpy(dst + 4 * x, &pixel, 4);
            }
        } else if (bytes == 2) {
            for (int x = 0; x < width; ++x) {
                const auto pixel = static_cast<std::uint16_t>(lut_[src[x] & 15]);
                std::memcpy(dst + 2 * x, &pixel, 2);
            }
        } else {
            // 24-bit and 8-bit surfaces: the low bytes of the mapped pixel, in
            // memory order of this (little-endian) machine.
            for (int x = 0; x < width; ++x) std::memcpy(dst + bytes * x, &lut_[src[x] & 15], bytes);
        }
    }
    if (lock) SDL_UnlockSurface(surface_);
}

bool Presenter::present(const Page& visual) {
    if (!surface_ || visual.width != width_ || visual.height != height_) return false;
    rects_.clear();
    for (const Box& run : mirror_.update(visual)) {
        const SDL_Rect rect{run.left, run.top, run.right - run.left, run.bottom - run.top};
        if (!scaled_) convert(rect.x, rect.y, rect.w, rect.h);
        rects_.push_back(rect);
    }
    if (!scaled_) {
        send(rects_.data(), static_cast<int>(rects_.size()));
        return !rects_.empty();
    }
    // Scaled once all the runs are copied: a screen pixel on a tile's edge
    // blends pixels of the tile beside it.
    scaleRuns();
    send(screenRects_.data(), static_cast<int>(screenRects_.size()));
    return !rects_.empty();
}

void Presenter::scaleRuns() {
    screenRects_.clear();
    if (rects_.empty()) return;
    const bool lock = SDL_MUSTLOCK(surface_);
    if (lock && SDL_LockSurface(surface_) != 0) return;
    for (const SDL_Rect& run : rects_) {
        const Area reach = scaler_.reach(Area{run.x, run.y, run.w, run.h});
        scaler_.scale(mirror_.shown(), reach, static_cast<std::uint8_t*>(surface_->pixels),
                      surface_->pitch, layout_);
        screenRects_.push_back(SDL_Rect{reach.x, reach.y, reach.width, reach.height});
    }
    if (lock) SDL_UnlockSurface(surface_);
}

void Presenter::paintBars() {
    const int right = picture_.x + picture_.width;
    const int bottom = picture_.y + picture_.height;
    const SDL_Rect bars[] = {{0, 0, surfaceSize_.width, picture_.y},
                             {0, bottom, surfaceSize_.width, surfaceSize_.height - bottom},
                             {0, picture_.y, picture_.x, picture_.height},
                             {right, picture_.y, surfaceSize_.width - right, picture_.height}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface_, &bar, lut_[0]);
}

bool Presenter::show(const SDL_Rect* rects, int count) {
    if (wayland_.attached()) return wayland_.update(rects, count);
    return SDL_UpdateWindowSurfaceRects(window_, rects, count) == 0;
}

void Presenter::send(const SDL_Rect* rects, int count) {
    if (count == 0) return;
    if (!show(rects, count)) {
        // The surface went stale (the window changed size): start again on a
        // new one.
        repaint();
    }
}

void Presenter::repaint() {
    if (!fetchSurface()) return;
    if (scaled_) {
        paintBars();
        rects_.assign(1, SDL_Rect{0, 0, width_, height_});
        scaleRuns();
    } else {
        convert(0, 0, width_, height_);
    }
    const SDL_Rect whole{0, 0, surface_->w, surface_->h};
    show(&whole, 1);
}

}  // namespace kit::sdl
