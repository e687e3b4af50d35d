// Waiting for the window system without reading it in vain. SDL's own wait
// reads the X connection a dozen times on each call before it sleeps, which
// an idle menu would pay ten times a second; this one sleeps in one poll() on
// the connection (X's, or the Wayland display's) and tells the SDL backend
// when there is something to read. Elsewhere, or while a game controller is
// plugged in (SDL reads it from a device of its own), it waits in SDL,
// leaving the event in SDL's queue. The SDL backend attaches it once the
// window is open and calls wait() in every delay().
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#include <chrono>

#include "wayland_connection.h"

namespace kit::sdl {

class EventWait {
public:
    EventWait() = default;
    ~EventWait();
    EventWait(const EventWait&) = delete;
    EventWait& operator=(const EventWait&) = delete;

    void attach(SDL_Window* window);

    // Returns true as soon as the window system has sent something that
    // SDL_PumpEvents would read (at once if it already has), false when
    // `left` has passed without, or may have (a false return can come a
    // fraction early), or when only a held key's repeats came: the caller
    // waits again for what is left. With nothing left it only looks.
    bool wait(std::chrono::nanoseconds left);

private:
    static bool devicesOpen();
    static bool sleepOn(int fd, std::chrono::nanoseconds left);

    WaylandConnection wayland_;
    void* lib_ = nullptr;
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display_ = nullptr;  // the X connection, when SDL drives X
    int (*flush_)(Display*) = nullptr;
    int (*queued_)(Display*, int) = nullptr;
    bool dropsRepeats_ = false;  // x_key_repeats.h
    unsigned long flushedRequest_ = 0;
#endif
};

}  // namespace kit::sdl
