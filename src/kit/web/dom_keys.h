// The browser's keys as the game's virtual-key codes: KeyboardEvent.code
// names the physical key, as SDL's scancodes do on the desktop, so a key
// keeps its meaning whatever the layout. Called by the web backend for
// every keydown and keyup.
#pragma once

#include <string_view>

namespace kit::web {

// The virtual key of a KeyboardEvent.code, or -1 for a key the kit ignores.
int virtualKeyOfCode(std::string_view code);

// Keys the game plays with; the page keeps their browser defaults (scrolling,
// activating a focused control) from happening.
bool isGameKey(int virtualKey);

}  // namespace kit::web
