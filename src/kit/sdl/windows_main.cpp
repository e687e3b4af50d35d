// The program's entry on Windows. It runs main.cpp's main(), the same on
// every desktop (the Windows build compiles it under the name snakeMain),
// after two things that only Windows needs:
// - standard output and error in binary mode, so that the report and the
//   help are the Linux bytes, '\n' line ends and all;
// - started from Explorer, the program has a console of its own, which
//   closes with it and takes the report along: then the report is also
//   shown in a message window, as --show-report does, and the program ends
//   when that is closed.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <vector>

#include "own_console.h"

int snakeMain(int argc, char** argv);

int main(int argc, char** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (!kit::sdl::platform::ownConsole()) return snakeMain(argc, argv);

    // Options are read in order and --help, --version or a refused argument
    // decides at once, so one more at the end changes nothing else.
    static char showReport[] = "--show-report";
    std::vector<char*> args(argv, argv + argc);
    args.push_back(showReport);
    args.push_back(nullptr);
    return snakeMain(argc + 1, args.data());
}
