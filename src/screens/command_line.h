// The program's command line, read by main() before anything else: the
// options are answered or taken note of before the game's window opens.
#pragma once

enum StartAction { PlayGame, ShowHelp, ShowVersion, ShowDiagnosis, RefuseArgument };

struct StartRequest {
    StartAction action;
    bool showReport;          // --show-report: the report in a message window too
    const char* badArgument;  // the argument refused, for RefuseArgument
};

// Reads every argument in order. The first the game does not know is
// refused, wherever it stands (after --help or --version too); else the first
// of --help, --version and --diagnose is answered; else the game is played.
StartRequest readCommandLine(int argc, const char* const* argv);

// For every action but PlayGame: prints the help or the version to stdout,
// or names the refused argument on stderr, and returns the exit status
// (0, or 2 for a refused argument). For ShowDiagnosis main() has printed the
// kit's findings (printdiagnosis) first; this checks they were written.
int answerCommandLine(const StartRequest& request);
