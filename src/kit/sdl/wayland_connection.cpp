#include "wayland_connection.h"

namespace kit::sdl {

namespace {

template <typename Function>
Function load(void* lib, const char* name) {
    return reinterpret_cast<Function>(SDL_LoadFunction(lib, name));
}

}  // namespace

WaylandConnection::~WaylandConnection() {
    if (lib_) SDL_UnloadObject(lib_);
}

bool WaylandConnection::attach(const SDL_SysWMinfo& info) {
    display_ = nullptr;
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
    if (info.subsystem != SDL_SYSWM_WAYLAND || !info.info.wl.display) return false;
    if (!lib_) lib_ = SDL_LoadObject("libwayland-client.so.0");
    if (!lib_) return false;
    const auto getFd = load<int (*)(wl_display*)>(lib_, "wl_display_get_fd");
    flush_ = load<int (*)(wl_display*)>(lib_, "wl_display_flush");
    prepareRead_ = load<int (*)(wl_display*)>(lib_, "wl_display_prepare_read");
    cancelRead_ = load<void (*)(wl_display*)>(lib_, "wl_display_cancel_read");
    if (!getFd || !flush_ || !prepareRead_ || !cancelRead_) return false;
    fd_ = getFd(info.info.wl.display);
    if (fd_ < 0) return false;
    display_ = info.info.wl.display;
    return true;
#else
    (void)info;
    return false;
#endif
}

bool WaylandConnection::eventsWaiting() {
    // Events SDL read along with something else (a reply it waited for) are
    // queued, not on the connection: prepare_read refuses until they are
    // handled.
    if (prepareRead_(display_) != 0) return true;
    // A full socket buffer leaves requests unsent (EAGAIN); they go with the
    // next read, as in SDL's own pump.
    flush_(display_);
    return false;
}

void WaylandConnection::released() {
    // SDL_PumpEvents prepares and reads for itself; holding the read here
    // would make it wait for this one.
    cancelRead_(display_);
}

}  // namespace kit::sdl
