// How the program's end is told apart: programended() (graphics.h) gives
// main() the status to return. The console's writer calls these
// (posix/console_output.cpp).
#pragma once

namespace kit {

// The status of a program whose text could not be written to its console.
constexpr int kStatusOutputLost = 3;

// The console's text could not be written: the program ends with
// kStatusOutputLost.
void markOutputLost();

// While the program waits to write to its console: serves the window once,
// showing what it showed, so that a close request still ends the program.
void serveWindowWhileWaiting();

}  // namespace kit
