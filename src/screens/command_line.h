// The program's command line, read by main() before anything else: the
// options are answered or taken note of before the game's window opens.
#pragma once

enum StartAction { PlayGame, ShowHelp, ShowVersion, RefuseArgument };

struct StartRequest {
    StartAction action;
    bool showReport;          // --show-report: the report in a message window too
    const char* badArgument;  // the argument refused, for RefuseArgument
};

// Reads the arguments in order; --help, --version or an argument the game
// does not know decides at once, as GNU programs do.
StartRequest readCommandLine(int argc, const char* const* argv);

// For every action but PlayGame: prints the help or the version to stdout,
// or names the refused argument on stderr, and returns the exit status
// (0, or 2 for a refused argument).
int answerCommandLine(const StartRequest& request);
