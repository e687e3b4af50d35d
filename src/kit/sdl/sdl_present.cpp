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
    const auto end = start + static_cast<std::uintptr_t>(surface->pitch) * static_cast<std::uintptr_t>(surface->h);
    const std::uintptr_t first = (start + page - 1) & ~(page - 1);  // whole pages inside the pixels only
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
    shown_.assign(static_cast<std::size_t>(width) * height, 0);
    if (!fetchSurface()) return false;
    prefault(surface_);
    repaint();
    return true;
}

bool Presenter::fetchSurface() {
    surface_ = SDL_GetWindowSurface(window_);
    if (!surface_) return false;
    if (surface_->format->format != lutFormat_) {
        for (std::size_t i = 0; i < lut_.size(); ++i)
            lut_[i] = SDL_MapRGB(surface_->format, kPalette[i].r, kPalette[i].g, kPalette[i].b);
        lutFormat_ = surface_->format->format;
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
        const std::uint8_t* src = shown_.data() + static_cast<std::size_t>(y) * width_ + left;
        auto* dst = static_cast<std::uint8_t*>(surface_->pixels) + static_cast<std::size_t>(y) * surface_->pitch +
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

void Presenter::send(const SDL_Rect* rects, int count) {
    if (count == 0) return;
    if (SDL_UpdateWindowSurfaceRects(window_, rects, count) != 0) {
        // The surface went stale (the window changed size): start again on a
        // new one.
        repaint();
    }
}

void Presenter::present(const Page& visual) {
    if (!surface_ || visual.width != width_ || visual.height != height_) return;
    rects_.clear();
    for (int top = 0; top < height_; top += kTileHeight) {
        const int rows = std::min(kTileHeight, height_ - top);
        bool runOpen = false;  // the last rect ends at this tile: widen it
        for (int left = 0; left < width_; left += kTileWidth) {
            const int columns = std::min(kTileWidth, width_ - left);
            bool changed = false;
            for (int y = top; y < top + rows; ++y) {
                const std::uint8_t* page = visual.row(y) + left;
                std::uint8_t* shown = shown_.data() + static_cast<std::size_t>(y) * width_ + left;
                if (changed || std::memcmp(page, shown, columns) != 0) {
                    std::memcpy(shown, page, columns);
                    changed = true;
                }
            }
            if (!changed) {
                runOpen = false;
                continue;
            }
            // Rows above the first differing one were equal, so copying from
            // there on leaves the whole tile equal to the page.
            convert(left, top, columns, rows);
            if (runOpen)
                rects_.back().w += columns;
            else
                rects_.push_back(SDL_Rect{left, top, columns, rows});
            runOpen = true;
        }
    }
    send(rects_.data(), static_cast<int>(rects_.size()));
}

void Presenter::repaint() {
    if (!fetchSurface()) return;
    convert(0, 0, width_, height_);
    SDL_UpdateWindowSurface(window_);
}

}  // namespace kit::sdl
