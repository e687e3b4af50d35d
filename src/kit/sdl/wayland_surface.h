// A Wayland window's picture in memory shared with the compositor. SDL's
// Wayland driver has no framebuffer of its own: its window surface goes out
// as a GL texture, drawn by the GL driver (Mesa's software one, with a
// thread per core, where there is no GPU) at every present. This draws into
// buffers of the window's size in pixels (the output's scale included, as
// SDL sets the surface's scale) and hands them to the compositor itself.
//
// The presenter attaches one to its window and, when it is attached, draws
// on surface() and shows what it drew with update() in place of SDL's window
// surface; where the compositor shares no memory, SDL's surface serves.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <vector>

struct wl_buffer;
struct wl_display;
struct wl_event_queue;
struct wl_shm;
struct wl_surface;

namespace kit::sdl {

class WaylandSurface {
public:
    WaylandSurface() = default;
    ~WaylandSurface();
    WaylandSurface(const WaylandSurface&) = delete;
    WaylandSurface& operator=(const WaylandSurface&) = delete;

    // After the window is shown: true when it is a Wayland window and the
    // compositor offers shared memory.
    bool attach(SDL_Window* window);
    bool attached() const { return shm_ != nullptr; }

    // The surface to draw on, as large as the window is in pixels: a new one
    // once the window's size changed, keeping nothing of the old. Null on
    // failure, with SDL_GetError() saying why.
    SDL_Surface* surface();

    // Shows the parts of surface() drawn since the last update. False, with
    // nothing shown, once the window's size changed: fetch surface() anew.
    bool update(const SDL_Rect* rects, int count);

private:
    struct Buffer {
        ~Buffer();
        wl_buffer* buffer = nullptr;
        void* pixels = nullptr;
        std::size_t size = 0;
        bool busy = false;            // the compositor may still read it
        std::vector<SDL_Rect> stale;  // drawn on surface() since it was last shown
    };

    Buffer* addBuffer();
    Buffer* freeBuffer();

    SDL_Window* window_ = nullptr;
    wl_display* display_ = nullptr;
    wl_surface* wlSurface_ = nullptr;
    wl_event_queue* queue_ = nullptr;
    wl_shm* shm_ = nullptr;
    SDL_Surface* drawn_ = nullptr;  // what the presenter draws on, copied into the buffers
    std::vector<std::unique_ptr<Buffer>> buffers_;
};

}  // namespace kit::sdl
