#include "wayland_surface.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#if defined(SDL_VIDEO_DRIVER_WAYLAND)
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#endif

namespace kit::sdl {

#if defined(SDL_VIDEO_DRIVER_WAYLAND)

namespace {

// A buffer kept stale by many small draws is copied whole, once.
constexpr std::size_t kMostStaleRects = 64;
constexpr std::size_t kMostBuffers = 4;

void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t) {
    if (std::strcmp(interface, wl_shm_interface.name) == 0)
        *static_cast<wl_shm**>(data) =
            static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
}
void globalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistryListener = {global, globalRemove};

const wl_buffer_listener kBufferListener = {
    [](void* data, wl_buffer*) { static_cast<bool*>(data)[0] = false; }};

}  // namespace

WaylandSurface::Buffer::~Buffer() {
    // The compositor keeps what it still shows until the next buffer.
    if (buffer) wl_buffer_destroy(buffer);
    if (pixels) munmap(pixels, size);
}

WaylandSurface::~WaylandSurface() {
    buffers_.clear();
    if (drawn_) SDL_FreeSurface(drawn_);
    if (shm_) wl_shm_destroy(shm_);
    if (queue_) wl_event_queue_destroy(queue_);
}

bool WaylandSurface::attach(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return false;
    window_ = window;
    display_ = info.info.wl.display;
    wlSurface_ = info.info.wl.surface;
    // The game's own queue: asking the compositor for its globals here must
    // not run SDL's handlers of events SDL has not read yet.
    queue_ = wl_display_create_queue(display_);
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue_);
    wl_registry* registry = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    wl_registry_add_listener(registry, &kRegistryListener, &shm_);
    wl_display_roundtrip_queue(display_, queue_);
    wl_registry_destroy(registry);
    return shm_ != nullptr;
}

SDL_Surface* WaylandSurface::surface() {
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    if (drawn_ && drawn_->w == width && drawn_->h == height) return drawn_;
    buffers_.clear();
    if (drawn_) SDL_FreeSurface(drawn_);
    drawn_ = nullptr;
    if (width <= 0 || height <= 0) {
        SDL_SetError("the window has no size yet");
        return nullptr;
    }
    // XRGB8888, which every compositor takes, is SDL's RGB888.
    drawn_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    return drawn_;
}

WaylandSurface::Buffer* WaylandSurface::addBuffer() {
    auto b = std::make_unique<Buffer>();
    b->size = static_cast<std::size_t>(drawn_->pitch) * static_cast<std::size_t>(drawn_->h);
    const int fd = memfd_create("snake-window", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    if (ftruncate(fd, static_cast<off_t>(b->size)) == 0) {
        b->pixels = mmap(nullptr, b->size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (b->pixels == MAP_FAILED) b->pixels = nullptr;
    }
    if (!b->pixels) {
        close(fd);
        return nullptr;
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<std::int32_t>(b->size));
    close(fd);
    b->buffer = wl_shm_pool_create_buffer(pool, 0, drawn_->w, drawn_->h, drawn_->pitch,
                                          WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    wl_buffer_add_listener(b->buffer, &kBufferListener, &b->busy);
    b->stale.assign(1, SDL_Rect{0, 0, drawn_->w, drawn_->h});
    buffers_.push_back(std::move(b));
    return buffers_.back().get();
}

WaylandSurface::Buffer* WaylandSurface::freeBuffer() {
    // Releases SDL read along with its own events wait in the game's queue.
    wl_display_dispatch_queue_pending(display_, queue_);
    for (const auto& b : buffers_)
        if (!b->busy) return b.get();
    // The compositor may hold the one it shows and the one before while it
    // draws: a third, and a fourth on a slow compositor, then wait for one.
    if (buffers_.size() < kMostBuffers) return addBuffer();
    if (wl_display_roundtrip_queue(display_, queue_) < 0) return nullptr;
    for (const auto& b : buffers_)
        if (!b->busy) return b.get();
    return nullptr;
}

bool WaylandSurface::update(const SDL_Rect* rects, int count) {
    if (!drawn_ || count <= 0) return drawn_ != nullptr;
    // A buffer of the old size must not go out at a new scale (the
    // compositor would take it for a protocol error): the caller starts
    // again on a new surface.
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    if (width != drawn_->w || height != drawn_->h) {
        SDL_SetError("the window changed size");
        return false;
    }
    for (const auto& b : buffers_) {
        if (b->stale.size() + static_cast<std::size_t>(count) > kMostStaleRects)
            b->stale.assign(1, SDL_Rect{0, 0, drawn_->w, drawn_->h});
        else b->stale.insert(b->stale.end(), rects, rects + count);
    }
    Buffer* b = freeBuffer();
    if (!b) {
        SDL_SetError("the compositor holds every buffer of the window");
        return false;
    }
    const auto* from = static_cast<const std::byte*>(drawn_->pixels);
    const auto pitch = static_cast<std::size_t>(drawn_->pitch);
    for (const SDL_Rect& r : b->stale) {
        const int left = std::clamp(r.x, 0, drawn_->w), right = std::clamp(r.x + r.w, 0, drawn_->w);
        const int top = std::clamp(r.y, 0, drawn_->h), bottom = std::clamp(r.y + r.h, 0, drawn_->h);
        for (int y = top; y < bottom; ++y) {
            const std::size_t at = y * pitch + 4 * static_cast<std::size_t>(left);
            std::memcpy(static_cast<std::byte*>(b->pixels) + at, from + at,
                        4 * static_cast<std::size_t>(right - left));
        }
    }
    b->stale.clear();
    wl_surface_attach(wlSurface_, b->buffer, 0, 0);
    const bool bufferDamage = wl_proxy_get_version(reinterpret_cast<wl_proxy*>(wlSurface_)) >=
                              WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION;
    for (int i = 0; i < count; ++i) {
        if (bufferDamage)
            wl_surface_damage_buffer(wlSurface_, rects[i].x, rects[i].y, rects[i].w, rects[i].h);
        else wl_surface_damage(wlSurface_, 0, 0, INT32_MAX, INT32_MAX);
    }
    wl_surface_commit(wlSurface_);
    b->busy = true;
    wl_display_flush(display_);
    return true;
}

#else

WaylandSurface::Buffer::~Buffer() = default;
WaylandSurface::~WaylandSurface() = default;
bool WaylandSurface::attach(SDL_Window*) { return false; }
SDL_Surface* WaylandSurface::surface() { return nullptr; }
bool WaylandSurface::update(const SDL_Rect*, int) { return false; }

#endif

}  // namespace kit::sdl
