// Gives the player's window the game's icon. main() calls it once, before the
// program opens its window.
#pragma once

namespace desktop {

void setGameWindowIcon();

}  // namespace desktop
