// Which video driver SDL runs the window on. The SDL backend asks these when
// it opens the window, so that a start that shows nothing ends at once,
// saying why, instead of playing a game nobody sees.
#pragma once

#include <string>

namespace kit::sdl::video_driver {

// After SDL_Init failed: one line saying why, naming the driver when the
// player chose one (SDL_VIDEODRIVER), else the displays that were tried.
std::string whyNoVideo();

// After SDL_Init: one line saying why the window would be seen by nobody
// (the dummy and offscreen drivers draw into memory only), or empty.
std::string whyUnseen();

// For a test program that plays the whole game in-process under the dummy
// driver: from now on whyUnseen() accepts it. Before initwindow.
void allowUnseen();

}  // namespace kit::sdl::video_driver
