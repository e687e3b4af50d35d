/*
 * Picks one scale factor from three texts, tried in order, and words where it came from. Zero
 * means "no usable value" throughout: number() returns it for text it cannot read, and
 * findDesktopScale then asks the next source. A figure that reads well but lies outside 1 to 10 is
 * not zero, so it ends the search and gives 1.
 */
#include "x_desktop_scale.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace kit::sdl {

namespace {

// A positive finite number filling the whole text, or 0.
double number(std::string_view text) {
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string owned(text);
    if (owned.empty()) return 0;
    char* end = nullptr;
    const double value = std::strtod(owned.c_str(), &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    if (!end || *end != '\0' || !std::isfinite(value) || value <= 0) return 0;
    return value;
}

// The value of resource `name` in xrdb's "name:\tvalue" lines.
std::string_view resource(std::string_view resources, std::string_view name) {
    while (!resources.empty()) {
        const std::size_t eol = resources.find('\n');
        std::string_view line = resources.substr(0, eol);
        resources = eol == std::string_view::npos ? std::string_view{} : resources.substr(eol + 1);
        if (line.substr(0, name.size()) != name) continue;
        line.remove_prefix(name.size());
        const std::size_t first = line.find_first_not_of(" \t");
        // Only blanks may stand between the name and its colon, so a longer name that merely
        // starts with this one is passed over.
        if (first == std::string_view::npos || line[first] != ':') continue;
        line.remove_prefix(first + 1);
        const std::size_t start = line.find_first_not_of(" \t");
        return start == std::string_view::npos ? std::string_view{} : line.substr(start);
    }
    return {};
}

}  // namespace

ScaleFound findDesktopScale(const char* gdkScale, const char* qtScaleFactor,
                            std::string_view xResources) {
    double scale = 0;
    std::string from;
    if (gdkScale && *gdkScale) {
        // GDK takes whole factors only.
        scale = number(gdkScale);
        // A fraction such as 1.5 counts as unusable here, so the next source is asked and `from`
        // is overwritten.
        if (scale != std::floor(scale)) scale = 0;
        from = std::string("GDK_SCALE=") + gdkScale;
    }
    if (scale == 0 && qtScaleFactor && *qtScaleFactor) {
        scale = number(qtScaleFactor);
        from = std::string("QT_SCALE_FACTOR=") + qtScaleFactor;
    }
    if (scale == 0) {
        const std::string_view dpi = resource(xResources, "Xft.dpi");
        // A value of 144 gives 1.5; a missing resource reads as 0 and stays 0.
        scale = number(dpi) / 96.0;
        from = dpi.empty() ? "nothing: no GDK_SCALE, QT_SCALE_FACTOR or X resource Xft.dpi"
                           : "the X resource Xft.dpi: " + std::string(dpi) + " over 96";
    }
    // Ten times is past any screen made; a larger figure is a mistake.
    if (scale >= 1 && scale <= 10) return {scale, from};
    // Zero keeps `from` as it is; 48 dpi, which gives 0.5, has the range note added.
    return {1, scale == 0 ? from : from + ", outside 1 to 10, so 1"};
}

double desktopScale(const char* gdkScale, const char* qtScaleFactor, std::string_view xResources) {
    return findDesktopScale(gdkScale, qtScaleFactor, xResources).factor;
}

}  // namespace kit::sdl
