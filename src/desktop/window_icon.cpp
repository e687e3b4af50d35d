#include "window_icon.h"

#include "icon_art.h"
#include "sdl_icon.h"

namespace desktop {

void setGameWindowIcon() {
    // Drawn here rather than read from the installed theme, so a binary run
    // from the build folder shows it too.
    constexpr int kSize = 64;
    const std::vector<std::uint8_t> rgba = toRgba(drawIcon(kSize));
    kit::sdl::setWindowIcon(rgba.data(), kSize, kSize);
}

}  // namespace desktop
