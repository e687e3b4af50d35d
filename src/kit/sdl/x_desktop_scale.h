// The desktop's scale factor as desktops announce it on X. Plain text
// reading, no X connection: the Linux platform file passes what it found.
#pragma once

#include <string>
#include <string_view>

namespace kit::sdl {

// The factor, and what set it, for `snake --diagnose`.
struct ScaleFound {
    double factor;
    std::string from;
};

// From GDK_SCALE (a whole number), else QT_SCALE_FACTOR, else the X resource
// Xft.dpi over 96 (the text of the X server's resources, as xrdb -query
// prints it). Each may be null or empty. Desktops do not scale below 100 %,
// so anything under 1, unreadable or absent gives 1.
double desktopScale(const char* gdkScale, const char* qtScaleFactor, std::string_view xResources);
ScaleFound findDesktopScale(const char* gdkScale, const char* qtScaleFactor,
                            std::string_view xResources);

}  // namespace kit::sdl
