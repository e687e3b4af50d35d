#include "desktop/window_icon.h"

#include "desktop/icon_art.h"
#include "graphics.h"

namespace desktop {

void setGameWindowIcon() {
    // Drawn here rather than read from the installed theme, so a binary run
    // from the build folder shows it too.
    constexpr int kSize = 64;
    const std::vector<unsigned char> rgba = toRgba(drawIcon(kSize));
    setwindowicon(rgba.data(), kSize, kSize);
}

}  // namespace desktop
