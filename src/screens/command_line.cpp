#include "screens/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifndef SNAKE_VERSION
#error "SNAKE_VERSION comes from the project's version in CMake"
#endif

namespace {

// As GNU programs do: text that could not be written is an error.
int written() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fprintf(stderr, "snake: write error: %s\n", std::strerror(errno));
    return 1;
}

const char* const kUsage =
    "Usage: snake [--show-report]\n"
    "  or:  snake --help | --version\n"
    "A snake game in a window. Steer the snake around a walled field, eat the\n"
    "food to grow and score, and keep clear of the walls, the obstacles and the\n"
    "snake's own body. The game's texts are in Romanian.\n"
    "\n"
    "Keys:\n"
    "  Up, Down       move the pointer in the menus; steer up, down in a round\n"
    "  Left, Right    steer left, right in a round\n"
    "  Enter          choose in the menus\n"
    "A game controller plays too: its D-pad and left stick are the arrows, its\n"
    "A button (the bottom face button) and Start are Enter.\n"
    "Closing the window ends the game at once.\n"
    "\n"
    "Options:\n"
    "  --show-report  after a round, show its report in a message window too,\n"
    "                 and end when that window is closed\n"
    "  --help         print this help and exit\n"
    "  --version      print the name and version and exit\n"
    "\n"
    "A run plays one round. At its end the game writes a report of four lines\n"
    "to standard output: why the round ended, the level played, the score and\n"
    "the time, and a closing line. It then ends with status 0.\n";

}  // namespace

StartRequest readCommandLine(int argc, const char* const* argv) {
    StartRequest request{PlayGame, false, nullptr};
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--show-report") == 0) {
            request.showReport = true;
        } else if (std::strcmp(arg, "--help") == 0) {
            request.action = ShowHelp;
            return request;
        } else if (std::strcmp(arg, "--version") == 0) {
            request.action = ShowVersion;
            return request;
        } else {
            request.action = RefuseArgument;
            request.badArgument = arg;
            return request;
        }
    }
    return request;
}

int answerCommandLine(const StartRequest& request) {
    switch (request.action) {
        case ShowHelp: std::fputs(kUsage, stdout); return written();
        case ShowVersion:
            std::fputs("snake (Snake Menu Game) " SNAKE_VERSION
                       "\n"
                       "Copyright (c) 2026 Snake Menu Game developers\n"
                       "This is free software under the MIT License: you are free to change and\n"
                       "redistribute it. There is NO WARRANTY, to the extent permitted by law.\n",
                       stdout);
            return written();
        case RefuseArgument: {
            const char* arg = request.badArgument ? request.badArgument : "";
            const bool option = arg[0] == '-' && arg[1] != '\0';
            std::fprintf(stderr, "snake: %s '%s'\n",
                         option ? "unrecognized option" : "unexpected argument", arg);
            std::fputs("Try 'snake --help' for more information.\n", stderr);
            return 2;
        }
        case PlayGame: break;
    }
    return 0;
}
