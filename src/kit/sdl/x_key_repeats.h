// A held key's auto-repeats, dropped as Xlib reads them off the X connection.
// The X server sends a held key's press again some 25 times a second; the
// key latch counts a key as held from its first press to its release and
// ignores repeats, so each one would only cost SDL a round of reading the
// connection, and the game a wakeup with nothing to do. EventWait installs
// the filter once it has the connection, and then tells a wakeup for
// repeats alone from one for anything else.
#pragma once

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
namespace kit::sdl {

// Xlib (`lib`, loaded by SDL_LoadObject) converts every key and focus event
// of `display` through the filter from now on; a press of a key already
// down never reaches its queue. Returns false, changing nothing, when Xlib
// lacks what it takes.
bool dropKeyRepeats(void* lib, Display* display);

}  // namespace kit::sdl
#endif
