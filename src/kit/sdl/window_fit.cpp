#include "window_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// `picture` scaled to fit `room`, keeping its shape; at least 1 by 1.
Size fitted(Size picture, Size room) {
    const std::int64_t w = std::max(room.width, 1);
    const std::int64_t h = std::max(room.height, 1);
    // Compare w / pw with h / ph without rounding.
    if (w * picture.height <= h * picture.width) {
        const auto height = (2 * picture.height * w + picture.width) / (2 * picture.width);
        return {static_cast<int>(w), static_cast<int>(std::clamp<std::int64_t>(height, 1, h))};
    }
    const auto width = (2 * picture.width * h + picture.height) / (2 * picture.height);
    return {static_cast<int>(std::clamp<std::int64_t>(width, 1, w)), static_cast<int>(h)};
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

Size windowSize(Size picture, double scale, Area usable, Frame frame) {
    const Size wanted{static_cast<int>(std::lround(picture.width * scale)),
                      static_cast<int>(std::lround(picture.height * scale))};
    const Size room{usable.width - frame.left - frame.right,
                    usable.height - frame.top - frame.bottom};
    if (wanted.width <= room.width && wanted.height <= room.height) return wanted;
    return fitted(picture, room);
}

void windowPlace(int left, int top, Size size, Area usable, Frame frame, int& x, int& y) {
    const int outerWidth = size.width + frame.left + frame.right;
    const int outerHeight = size.height + frame.top + frame.bottom;
    const int outerX = std::max(usable.x, std::min(left, usable.x + usable.width - outerWidth));
    const int outerY = std::max(usable.y, std::min(top, usable.y + usable.height - outerHeight));
    x = outerX + frame.left;
    y = outerY + frame.top;
}

Area pictureArea(Size window, Size picture) {
    const Size size = fitted(picture, window);
    return {(std::max(window.width, 1) - size.width) / 2,
            (std::max(window.height, 1) - size.height) / 2, size.width, size.height};
}

}  // namespace kit::sdl
