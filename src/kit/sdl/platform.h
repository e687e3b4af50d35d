// What differs between the desktops the SDL window runs on. Exactly one
// platform file is linked: platform_linux.cpp (X11, Wayland) or
// platform_windows.cpp. The SDL backend calls the first four when it opens
// the window, the fitted window and the report's window the others.
#pragma once

#include <string>

#include <SDL.h>

namespace kit::sdl::platform {

// Before SDL_Init: the desktop's own video drivers only, so that SDL never
// falls back to an invisible offscreen window and the game runs unseen.
// SDL_VIDEODRIVER set in the environment still wins.
void chooseVideoDriver();

// After SDL_Init failed: one line saying why no window can be opened.
std::string whyNoDisplay();

// After SDL_Init, before the first window surface: how the driver puts a
// surface on the screen (its own framebuffer, or a texture where it has none).
void chooseWindowSurface();

// After SDL_Init: a connection to the display that is lost later (its
// server ended or cut it) ends the program with status 1 and one line
// naming the display, in place of the window system library's own words.
void watchConnection();

// What every window of the game is created with, beyond its own flags.
Uint32 windowFlags();

// The desktop's scale factor (1 at 100 %, within 1..10), for a window just
// created and not yet shown; `from`, when given, gets what set it.
double desktopScale(SDL_Window* window, std::string* from = nullptr);

// Whether something acts on SDL's fullscreen requests for the window: with
// no window manager, the fitted window makes itself as large as the screen.
bool hasWindowManager(SDL_Window* window);

// Once the game's window is shown: where the system opened a window for the
// program's standard output beside it (Windows' console, for a program
// started from Explorer), the game's window is put in front of that one and
// given the keyboard, so that the first key reaches the game.
void windowShown(SDL_Window* window);

// For the report's window: whether an Enter that comes in now is a fresh
// press. Windows tells that Enter is up on the keyboard itself; on Wayland a
// key held as the window takes the keyboard never comes in as a press. On X
// only the window's events tell, since a window losing the keyboard lets
// every key up in SDL's eyes and one taking it presses the held ones again.
bool enterKnownUp();

// For the report's window, when the player chooses to play again: starts
// the program anew, with the arguments it was started with, sharing its
// standard output and error (where it has a console of its own, the new
// run gets one of its own too). False when it cannot be started.
bool startAgain();

}  // namespace kit::sdl::platform
