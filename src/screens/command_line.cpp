#include "screens/command_line.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#ifndef SNAKE_VERSION
#error "SNAKE_VERSION comes from the project's version in CMake"
#endif

namespace {

// The name the game was started by, for its messages: snake in the build
// tree, the installed command's name once installed.
const char* programName = "snake";
std::string startedAs;

// The last part of the path the game was started by, whichever separator
// the path uses, and without the ".exe" that names end in where there is one.
std::string commandName(const char* path) {
    std::string name = path;
    const auto separator = name.find_last_of("/\\");
    if (separator != std::string::npos && separator + 1 < name.size()) name.erase(0, separator + 1);
    const std::string exe = ".exe";
    if (name.size() > exe.size()) {
        std::string end = name.substr(name.size() - exe.size());
        for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (end == exe) name.resize(name.size() - exe.size());
    }
    return name;
}

// As GNU programs do: text that could not be written is an error.
int written() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fprintf(stderr, "%s: write error: %s\n", programName, std::strerror(errno));
    return 1;
}

// Both %s: the program's name.
const char* const kUsage =
    "Usage: %s [--show-report]\n"
    "  or:  %s --help | --version | --diagnose\n"
    "A snake game in a window. Steer the snake around a walled field, eat the\n"
    "food to grow and score, and keep clear of the walls, the obstacles and the\n"
    "snake's own body. The game's texts are in Romanian.\n"
    "\n"
    "Keys:\n"
    "  Up, Down       move the pointer in the menus; steer up, down in a round\n"
    "  Left, Right    steer left, right in a round\n"
    "  Enter          choose in the menus; close the report's window\n"
    "  P, Pause, Esc  pause and go on; losing the window's focus pauses too\n"
    "  J              play again, from the report's window\n"
    "  F11, Alt+Enter switch the window to fullscreen and back\n"
    "  The keypad's 8, 4, 6 and 2 (NumLock off) and its Enter work as the\n"
    "  arrows and Enter.\n"
    "A game controller plays too: its D-pad and left stick are the arrows, its\n"
    "A button (the bottom face button) and Start are Enter, its Back button\n"
    "pauses.\n"
    "Closing the window ends the game at once.\n"
    "\n"
    "Options:\n"
    "  --show-report  after a round, show its report in a message window too,\n"
    "                 and end when that window is closed (or play again)\n"
    "  --help         print this help and exit\n"
    "  --version      print the name and version and exit\n"
    "  --diagnose     print what the game finds on this machine, for a bug\n"
    "                 report (video driver, screens, desktop scale, window size,\n"
    "                 font, game controllers), and exit without opening a window\n"
    "\n"
    "A run plays one round. At its end the game writes a report of four lines\n"
    "to standard output: why the round ended, the level played, the score and\n"
    "the time, and a closing line. It then ends with status 0.\n";

}  // namespace

StartRequest readCommandLine(int argc, const char* const* argv) {
    // Every argument is read before anything is answered: `snake --help
    // extra` refuses `extra` as `snake extra` would, rather than pass over it.
    StartRequest request{PlayGame, false, nullptr};
    if (argc > 0 && argv[0] && *argv[0]) {
        startedAs = commandName(argv[0]);
        programName = startedAs.c_str();
    }
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--show-report") == 0) {
            request.showReport = true;
        } else if (std::strcmp(arg, "--help") == 0) {
            if (request.action == PlayGame) request.action = ShowHelp;
        } else if (std::strcmp(arg, "--version") == 0) {
            if (request.action == PlayGame) request.action = ShowVersion;
        } else if (std::strcmp(arg, "--diagnose") == 0) {
            if (request.action == PlayGame) request.action = ShowDiagnosis;
        } else {
            request.action = RefuseArgument;
            request.badArgument = arg;
            return request;
        }
    }
    return request;
}

int answerCommandLine(const StartRequest& request) {
#ifdef SIGPIPE
    // A reader that has left is a write error like any other, said and
    // answered with status 1, not a death by signal.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    switch (request.action) {
        case ShowHelp: std::printf(kUsage, programName, programName); return written();
        case ShowVersion:
            std::printf("%s (Snake Menu Game) " SNAKE_VERSION "\n", programName);
            std::fputs(
                "Copyright (c) 2026 Snake Menu Game developers\n"
                "This is free software under the MIT License: you are free to change and\n"
                "redistribute it. There is NO WARRANTY, to the extent permitted by law.\n",
                stdout);
            return written();
        case ShowDiagnosis:
            std::printf("version: %s (Snake Menu Game) " SNAKE_VERSION "\n", programName);
            return written();
        case RefuseArgument: {
            const char* arg = request.badArgument ? request.badArgument : "";
            const bool option = arg[0] == '-' && arg[1] != '\0';
            std::fprintf(stderr, "%s: %s '%s'\n", programName,
                         option ? "unrecognized option" : "unexpected argument", arg);
            std::fprintf(stderr, "Try '%s --help' for more information.\n", programName);
            return 2;
        }
        case PlayGame: break;
    }
    return 0;
}
