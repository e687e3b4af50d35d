// The Wayland display SDL drives, seen by the idle wait: the connection's
// file descriptor, and libwayland-client's way of sleeping on it from
// outside SDL's own read. EventWait attaches one when the game's window is
// on Wayland and asks it in every wait; SDL_PumpEvents then reads and
// handles what arrived, as it always does. The client library is the one
// SDL has loaded: the game links no Wayland library of its own.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

struct wl_display;

namespace kit::sdl {

class WaylandConnection {
public:
    WaylandConnection() = default;
    ~WaylandConnection();
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    // False, and nothing attached, when the window is not on Wayland.
    bool attach(const SDL_SysWMinfo& info);
    bool attached() const { return display_ != nullptr; }

    // Before a sleep: sends the requests SDL made since it last read, and
    // tells whether events already read wait to be handled (then there is
    // nothing to sleep for). When it returns false, the connection is held
    // ready for reading: sleep on fd(), then call released().
    bool eventsWaiting();
    int fd() const { return fd_; }
    void released();

private:
    void* lib_ = nullptr;
    wl_display* display_ = nullptr;
    int fd_ = -1;
    int (*flush_)(wl_display*) = nullptr;
    int (*prepareRead_)(wl_display*) = nullptr;
    void (*cancelRead_)(wl_display*) = nullptr;
};

}  // namespace kit::sdl
