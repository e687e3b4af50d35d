#include "x_desktop_scale.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace kit::sdl {

namespace {

// A positive finite number filling the whole text, or 0.
double number(std::string_view text) {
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
        if (first == std::string_view::npos || line[first] != ':') continue;
        line.remove_prefix(first + 1);
        const std::size_t start = line.find_first_not_of(" \t");
        return start == std::string_view::npos ? std::string_view{} : line.substr(start);
    }
    return {};
}

}  // namespace

double desktopScale(const char* gdkScale, const char* qtScaleFactor, std::string_view xResources) {
    double scale = 0;
    if (gdkScale && *gdkScale) {
        // GDK takes whole factors only.
        scale = number(gdkScale);
        if (scale != std::floor(scale)) scale = 0;
    }
    if (scale == 0 && qtScaleFactor && *qtScaleFactor) scale = number(qtScaleFactor);
    if (scale == 0) scale = number(resource(xResources, "Xft.dpi")) / 96.0;
    // Ten times is past any screen made; a larger figure is a mistake.
    return scale >= 1 && scale <= 10 ? scale : 1;
}

}  // namespace kit::sdl
