// Windows: whether the program's console was made for it alone.
#pragma once

namespace kit::sdl::platform {

// No other process shares the console: it was made for this program, as
// Explorer (or a shortcut) does for a console program, and closes with it.
// Run from cmd or PowerShell the shell is on it too; with no console at all
// there is none to lose.
bool ownConsole();

}  // namespace kit::sdl::platform
