#include "desktop/window_icon.h"

#include "desktop/icon_art.h"
#include "graphics.h"

#ifndef SNAKE_WINDOW_CLASS
#error "SNAKE_WINDOW_CLASS comes from cmake/names.cmake"
#endif

namespace desktop {

void setGameWindowIcon() {
    // Drawn here rather than read from the installed theme, so a binary run
    // from the build folder shows it too.
    constexpr int kSize = 64;
    const std::vector<unsigned char> rgba = toRgba(drawIcon(kSize));
    setwindowicon(rgba.data(), kSize, kSize);
}

void setGameWindowClass() { setwindowclass(SNAKE_WINDOW_CLASS); }

}  // namespace desktop
