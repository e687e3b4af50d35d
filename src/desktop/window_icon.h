// Gives the player's window the game's icon. main() calls it once, before the
// program opens its window.
#pragma once

namespace desktop {

void setGameWindowIcon();

// Gives the game's windows the class its desktop entry names
// (StartupWMClass). main() calls it once, before the window opens.
void setGameWindowClass();

}  // namespace desktop
