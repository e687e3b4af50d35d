#include "x_key_repeats.h"

#include <SDL_loadso.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/XKBlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/XInput2.h>

#include <algorithm>
#include <array>

namespace kit::sdl {

namespace {

using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);
using SetWireToEvent = WireToEvent (*)(Display*, int, WireToEvent);
using WireToCookie = Bool (*)(Display*, XGenericEventCookie*, xEvent*);
using SetWireToCookie = WireToCookie (*)(Display*, int, WireToCookie);

// The game has one connection; the filter's state is the keys it has seen
// go down and not yet up, by keycode, and while one is held, the window's
// quiet spell.
struct Filter {
    Display* display = nullptr;
    std::array<WireToEvent, LASTEvent> convert{};  // Xlib's own conversion, by event type
    std::array<bool, 256> down{};

    // Set by quietWhileHeld.
    Window window = 0;
    Window root = 0;
    long eventMask = 0;                   // the window's, as SDL selected it
    WireToCookie convertInput = nullptr;  // libXi's conversion of its events
    decltype(&XSelectInput) selectInput = nullptr;
    decltype(&XPutBackEvent) putBack = nullptr;
    decltype(&XISelectEvents) selectRaw = nullptr;

    // The spell: from the request that took the presses off the window
    // (`quietFrom`, a request number) to the one that put them back
    // (`quietUntil`, 0 until then). An event carries the number of the last
    // request the server had carried out when it came about, so a raw press
    // numbered within the spell is one the window did not get.
    bool quiet = false;
    unsigned long quietFrom = 0;
    unsigned long quietUntil = 0;
    bool focusMoved = false;  // since the spell began: raw presses are no longer the window's
    std::array<XKeyEvent, 8> missed{};  // and the releases behind them: see below
    std::size_t missedCount = 0;
};

Filter& filter() {
    static Filter f;
    return f;
}

// The release of a key whose raw press is not yet in the queue. Let
// through, it could be read before the press (SDL reads on as soon as the
// queue is empty), taken for the release of a key that was never down, and
// the key held from the press on. It waits with the press instead, behind
// it, and goes in the queue with it. Returns false when no press of the key
// waits (or no room is left), and the release passes.
bool releaseBehindPress(Filter& f, const XKeyEvent& release) {
    const auto begin = f.missed.begin(), end = begin + static_cast<long>(f.missedCount);
    const bool pressWaits = std::any_of(begin, end, [&](const XKeyEvent& p) {
        return p.type == KeyPress && p.keycode == release.keycode;
    });
    if (!pressWaits || f.missedCount == f.missed.size()) return false;
    f.missed[f.missedCount++] = release;
    return true;
}

Bool convertKey(Display* display, XEvent* event, xEvent* wire) {
    Filter& f = filter();
    const int type = wire->u.u.type & 0x7f;
    const Bool keep = f.convert[type](display, event, wire);
    if (!keep || display != f.display) return keep;
    bool& down = f.down[event->xkey.keycode & 0xff];
    if (type == KeyRelease && releaseBehindPress(f, event->xkey)) {
        down = false;
        return False;
    }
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
    // which SDL takes for the repeat it is. Raw presses from now on are
    // another window's (or a grab's: a window manager's shortcut), and so
    // are those not yet put in the queue, which came with this focus change.
    if (display == f.display) {
        f.down.fill(false);
        if (f.quiet) f.focusMoved = true;
        f.missedCount = 0;
    }
    return f.convert[wire->u.u.type & 0x7f](display, event, wire);
}

// A raw press in the spell is put in the queue as the window's press by
// settleHeldKeys, once Xlib is done reading.
void rawPress(const XIRawEvent& raw) {
    Filter& f = filter();
    if (raw.deviceid != raw.sourceid) return;  // the master's copy of a keyboard's press
    const bool inSpell =
        raw.serial >= f.quietFrom && (f.quietUntil == 0 || raw.serial < f.quietUntil);
    if (f.quietFrom == 0 || !inSpell || f.focusMoved || f.missedCount == f.missed.size()) return;
    const unsigned keycode = static_cast<unsigned>(raw.detail) & 0xff;
    if (f.down[keycode]) return;
    f.down[keycode] = true;
    XKeyEvent& press = f.missed[f.missedCount++];
    press = XKeyEvent{};
    press.type = KeyPress;
    press.serial = raw.serial;
    press.display = f.display;
    press.window = f.window;
    press.root = f.root;
    press.time = raw.time;
    press.keycode = keycode;
    press.same_screen = True;
}

Bool convertInput(Display* display, XGenericEventCookie* cookie, xEvent* wire) {
    Filter& f = filter();
    const Bool keep = f.convertInput(display, cookie, wire);
    if (keep && display == f.display && cookie->evtype == XI_RawKeyPress && cookie->data)
        rawPress(*static_cast<const XIRawEvent*>(cookie->data));
    return keep;
}

// The server's raw presses, selected for every keyboard, or none.
void selectRawPresses(bool on) {
    Filter& f = filter();
    std::array<unsigned char, XIMaskLen(XI_LASTEVENT)> bits{};
    if (on) XISetMask(bits.data(), XI_RawKeyPress);
    XIEventMask mask{XIAllDevices, static_cast<int>(bits.size()), bits.data()};
    f.selectRaw(f.display, f.root, &mask, 1);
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

bool quietWhileHeld(void* lib, Display* display, Window window) {
    Filter& f = filter();
    if (display != f.display || f.window) return f.window == window;
    auto load = [lib](const char* name) { return SDL_LoadFunction(lib, name); };
    auto setCookie = reinterpret_cast<SetWireToCookie>(load("XESetWireToEventCookie"));
    auto queryExtension = reinterpret_cast<decltype(&XQueryExtension)>(load("XQueryExtension"));
    auto attributes =
        reinterpret_cast<decltype(&XGetWindowAttributes)>(load("XGetWindowAttributes"));
    auto detectable =
        reinterpret_cast<decltype(&XkbGetDetectableAutoRepeat)>(load("XkbGetDetectableAutoRepeat"));
    f.selectInput = reinterpret_cast<decltype(&XSelectInput)>(load("XSelectInput"));
    f.putBack = reinterpret_cast<decltype(&XPutBackEvent)>(load("XPutBackEvent"));
    if (!setCookie || !queryExtension || !attributes || !detectable || !f.selectInput || !f.putBack)
        return false;
    // Without detectable auto-repeat each repeat comes with a release, which
    // the window still takes.
    Bool supported = False;
    if (!detectable(display, &supported) || !supported) return false;
    // The XInput library SDL uses, if any, and XInput 2.2 asked for as SDL
    // asks, so that the server's answer to this client stays the one SDL had.
    void* input = SDL_LoadObject("libXi.so.6");
    if (!input) return false;
    auto queryVersion =
        reinterpret_cast<decltype(&XIQueryVersion)>(SDL_LoadFunction(input, "XIQueryVersion"));
    f.selectRaw =
        reinterpret_cast<decltype(&XISelectEvents)>(SDL_LoadFunction(input, "XISelectEvents"));
    int opcode = 0, event = 0, error = 0, major = 2, minor = 2;
    XWindowAttributes now{};
    if (!queryVersion || !f.selectRaw ||
        !queryExtension(display, "XInputExtension", &opcode, &event, &error) ||
        queryVersion(display, &major, &minor) != Success || major < 2 ||
        !attributes(display, window, &now) || !(now.your_event_mask & KeyPressMask)) {
        SDL_UnloadObject(input);
        return false;
    }
    // The library stays loaded: its conversion of events is called from now on.
    f.window = window;
    f.root = now.root;
    f.eventMask = now.your_event_mask;
    f.convertInput = setCookie(display, opcode, convertInput);
    if (!f.convertInput) {
        setCookie(display, opcode, nullptr);
        f.window = 0;
        return false;
    }
    return true;
}

void settleHeldKeys() {
    Filter& f = filter();
    if (!f.window) return;
    // At the head of the queue, in the order they came, ahead of what else
    // was read with them: a release that came first is then read after the
    // press, and the latch, which counts both, is left as it would be. A
    // release that came after its press was read is here too, behind it.
    for (std::size_t i = f.missedCount; i-- > 0;) {
        XEvent event{};
        event.xkey = f.missed[i];
        f.putBack(f.display, &event);
    }
    f.missedCount = 0;
    const bool held = std::any_of(f.down.begin(), f.down.end(), [](bool d) { return d; });
    if (held == f.quiet) return;
    f.quiet = held;
    if (held) {
        // Raw presses first, so that no press falls between the two.
        selectRawPresses(true);
        f.quietFrom = NextRequest(f.display);
        f.quietUntil = 0;
        f.focusMoved = false;
        f.selectInput(f.display, f.window, f.eventMask & ~KeyPressMask);
    } else {
        f.quietUntil = NextRequest(f.display);
        f.selectInput(f.display, f.window, f.eventMask);
        selectRawPresses(false);
    }
}

}  // namespace kit::sdl
#endif
