// A held key's auto-repeats, kept off the X connection. The X server sends
// a held key's press again some 25 times a second; the key latch counts a
// key as held from its first press to its release and ignores repeats, so
// each one would only cost SDL a round of reading the connection, and the
// game a wakeup with nothing to do.
//
// While a key is held, the game's window takes no key presses from the
// server (its releases it still takes), and a fresh press of any key comes
// as an XInput2 raw event instead, which the server never repeats; the
// press is then put in Xlib's queue as the window would have had it, so
// SDL reads it as any other. Nothing but the game's own selections changes
// on the server: the player's auto-repeat is left alone, and a game that
// ends in any way leaves nothing behind. Where that cannot be had (no
// XInput2, no detectable auto-repeat), the repeats still come, and Xlib
// drops them as it reads them. EventWait installs both once it has the
// connection and calls settle() before each sleep.
#pragma once

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
namespace kit::sdl {

// Xlib (`lib`, loaded by SDL_LoadObject) converts every key and focus event
// of `display` through the filter from now on; a press of a key already
// down never reaches its queue. Returns false, changing nothing, when Xlib
// lacks what it takes.
bool dropKeyRepeats(void* lib, Display* display);

// After dropKeyRepeats: from now on `window` (the game's) stops taking key
// presses while a key is held, as above. Returns false, changing nothing,
// where the server or the libraries lack what it takes.
bool quietWhileHeld(void* lib, Display* display, Window window);

// Before each sleep on the connection: the window's presses off once a key
// is down, on again once none is (a focus change lets every key up), and a
// fresh press that came as a raw event meanwhile into Xlib's queue. Makes
// requests without waiting for an answer, which the sleep then sends.
void settleHeldKeys();

}  // namespace kit::sdl
#endif
