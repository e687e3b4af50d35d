#include "x_key_repeats.h"

#include <SDL_loadso.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xproto.h>

#include <array>

namespace kit::sdl {

namespace {

using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);
using SetWireToEvent = WireToEvent (*)(Display*, int, WireToEvent);

// The game has one connection; the filter's state is the keys it has seen
// go down and not yet up, by keycode.
struct Filter {
    Display* display = nullptr;
    std::array<WireToEvent, LASTEvent> convert{};  // Xlib's own conversion, by event type
    std::array<bool, 256> down{};
};

Filter& filter() {
    static Filter f;
    return f;
}

Bool convertKey(Display* display, XEvent* event, xEvent* wire) {
    Filter& f = filter();
    const int type = wire->u.u.type & 0x7f;
    const Bool keep = f.convert[type](display, event, wire);
    if (!keep || display != f.display) return keep;
    bool& down = f.down[event->xkey.keycode & 0xff];
    // With detectable auto-repeat (SDL asks for it) a repeat is a press with
    // no release before it. Without, each repeat comes as a release and a
    // press, and passes as SDL's own reading tells it apart.
    if (type == KeyPress && down) return False;
    down = type == KeyPress;
    return keep;
}

Bool convertFocus(Display* display, XEvent* event, xEvent* wire) {
    Filter& f = filter();
    // Keys let go while another window had the keyboard are never seen go
    // up: forget them all. A key still held passes its next repeat once,
    // which SDL takes for the repeat it is.
    if (display == f.display) f.down.fill(false);
    return f.convert[wire->u.u.type & 0x7f](display, event, wire);
}

}  // namespace

bool dropKeyRepeats(void* lib, Display* display) {
    Filter& f = filter();
    if (f.display == display) return true;
    if (f.display) return false;  // one connection only
    auto set = reinterpret_cast<SetWireToEvent>(SDL_LoadFunction(lib, "XESetWireToEvent"));
    if (!set) return false;
    f.display = display;
    for (int type : {KeyPress, KeyRelease}) f.convert[type] = set(display, type, convertKey);
    for (int type : {FocusIn, FocusOut}) f.convert[type] = set(display, type, convertFocus);
    return true;
}

}  // namespace kit::sdl
#endif
