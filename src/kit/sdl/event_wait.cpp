#include "event_wait.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>

#include "x_key_repeats.h"

#if defined(__linux__)
#include <poll.h>

#include <ctime>
#endif

namespace kit::sdl {

EventWait::~EventWait() {
    if (lib_) SDL_UnloadObject(lib_);
}

void EventWait::attach(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || wayland_.attach(info)) return;
#if defined(SDL_VIDEO_DRIVER_X11)
    display_ = nullptr;
    if (info.subsystem != SDL_SYSWM_X11) return;
    // The Xlib that SDL has loaded: the game links no X library of its own.
    if (!lib_) lib_ = SDL_LoadObject("libX11.so.6");
    flush_ = lib_ ? reinterpret_cast<int (*)(Display*)>(SDL_LoadFunction(lib_, "XFlush")) : nullptr;
    queued_ =
        lib_ ? reinterpret_cast<int (*)(Display*, int)>(SDL_LoadFunction(lib_, "XEventsQueued"))
             : nullptr;
    if (!flush_ || !queued_) return;
    display_ = info.info.x11.display;
    dropsRepeats_ = dropKeyRepeats(lib_, display_);
    if (dropsRepeats_) quietWhileHeld(lib_, display_, info.info.x11.window);
    flushedRequest_ = 0;
#endif
}

// Game controllers and sensors are read by SDL from devices of their own,
// not through the X connection: while one is plugged in, SDL waits. With
// none, a controller plugged in is found by SDL's own timed work, which the
// backend has done at least twice a second.
bool EventWait::devicesOpen() {
    return (SDL_WasInit(SDL_INIT_JOYSTICK) && SDL_NumJoysticks() > 0) ||
           (SDL_WasInit(SDL_INIT_SENSOR) && SDL_NumSensors() > 0);
}

bool EventWait::sleepOn(int fd, std::chrono::nanoseconds left) {
#if defined(__linux__)
    // To the nanosecond: a timeout in whole milliseconds would leave a
    // remainder to sleep for a second time, or make each cycle late. Linux
    // ends it no earlier, and at most 0.1 % of it later (0.5 % for a process
    // at lower priority).
    pollfd connection{fd, POLLIN, 0};
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    const timespec timeout{static_cast<time_t>(seconds.count()),
                           static_cast<long>((left - seconds).count())};
    return ppoll(&connection, 1, &timeout, nullptr) > 0;
#else
    (void)fd;
    (void)left;
    return false;
#endif
}

bool EventWait::wait(std::chrono::nanoseconds left) {
    left = std::max(left, std::chrono::nanoseconds::zero());
    if (wayland_.attached() && !devicesOpen()) {
        if (wayland_.eventsWaiting()) return true;
        const bool arrived = sleepOn(wayland_.fd(), left);
        wayland_.released();
        return arrived;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    // A held key's repeats kept off the connection (x_key_repeats.h), in
    // SDL's wait too, which reads and sends as it begins: its requests go
    // out with SDL's, its presses are read as the window's.
    if (display_) settleHeldKeys();
    if (display_ && !devicesOpen()) {
        auto* x = reinterpret_cast<_XPrivDisplay>(display_);
        // Requests SDL made since the last flush (a fullscreen switch, say)
        // go out before the sleep, as SDL's own wait would send them.
        if (x->request != flushedRequest_) {
            flush_(display_);
            flushedRequest_ = x->request;
        }
        // Events Xlib took in while waiting for a reply (presenting does a
        // round trip) are no longer on the connection: they are in its queue.
        if (x->qlen > 0) return true;
        if (!sleepOn(x->fd, left)) return false;
        // Where the server still sends a held key's repeats, they wake the
        // wait too: read them here, where Xlib drops them, and go on waiting
        // if nothing else came.
        return !dropsRepeats_ || queued_(display_, QueuedAfterReading) > 0;
    }
#endif
    // SDL waits in whole milliseconds: rounded up, so that the wait is never
    // short of `left`. SDL counts them on a clock of whole milliseconds and
    // may still end a fraction early; the backend then waits for the rest.
    // With no event to fill in, it leaves the event queued.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return SDL_WaitEventTimeout(nullptr, static_cast<int>(ms)) == 1;
}

}  // namespace kit::sdl
