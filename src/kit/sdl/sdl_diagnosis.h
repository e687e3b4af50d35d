// `snake --diagnose`: what the desktop window would meet on this machine,
// line by line, for a player's bug report. The SDL backend's diagnosis()
// calls it in place of opening the window: SDL's video and controllers are
// started, looked at and stopped again, and the one window made, to ask the
// desktop for its scale, is never shown.
#pragma once

#include <string>

#include "window_fit.h"

namespace kit::sdl {

// "name: what was found" lines, each ending in '\n', for a page of `page` size.
std::string diagnosis(Size page);

}  // namespace kit::sdl
