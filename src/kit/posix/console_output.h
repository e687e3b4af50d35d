// The game's text to standard output on a POSIX system, never lost without a
// word. Standard output is taken over by a stream whose bytes go out as
// soon as the console takes them: while it cannot (a pipe whose reader is
// slow, a terminal stopped with Ctrl+S, a descriptor left non-blocking by
// whoever started the game), the game waits and serves its window, so that
// a close request still ends it. When the bytes can never go out (the
// reader has left, the descriptor is closed, the disk is full), one line on
// stderr says so, later text is dropped, and programended() ends the
// program with the status for lost output. The desktop's backends call
// guard() when they open the window, before the game writes anything.
#pragma once

namespace kit::console {

void guard();

}  // namespace kit::console
