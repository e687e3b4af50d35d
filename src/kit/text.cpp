// Placeholder until the FreeType text lands.
#include "text.h"

namespace kit::text {
void select(int) {}
int cellHeight(int size) { return 8 * size; }
int advance(int size, std::string_view t) { return 5 * size * static_cast<int>(t.size()); }
double averageCharWidth(int size) { return 5.0 * size; }
void draw(Page&, int, int, int, std::string_view, std::uint8_t) {}
std::string faceDescription() { return "none"; }
}  // namespace kit::text
