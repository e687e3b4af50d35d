// The message window of showmessagebox: a small window of the game's own,
// drawn with the kit's text, so that it carries the game's window class and
// icon, is tied to the game's window (transient for it), and takes the
// keyboard when it opens, with or without a window manager. The SDL backend
// calls showMessageWindow once the game is over.
#pragma once

#include <string>

#include <SDL.h>

namespace kit::sdl {

enum class MessageChoice { NotShown, Close, PlayAgain };

// Shows `text` (lines split at '\n') over two buttons, play again and
// close, in a window titled `title`, centred on the game window's screen,
// its text as large as the desktop's scale factor `scale` asks where that
// fits, and returns the player's choice: Close on Enter (the main or the
// keypad's), Esc, its button or a close request; PlayAgain on J or its
// button. With enterHeld, an Enter already down when it opens (and its
// auto-repeat) does not count: it must be let go and pressed again.
// NotShown, at once, when the window cannot be made.
MessageChoice showMessageWindow(SDL_Window* game, double scale, const std::string& title,
                                const std::string& text, bool enterHeld);

}  // namespace kit::sdl
