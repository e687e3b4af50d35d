// Whole-program helpers for headless tests.
#pragma once

#include <functional>
#include <string>

// Puts the program back to its start: the kit as before initwindow (headless,
// clock 0, no keys), the body store zeroed, rand() as if never seeded.
void resetProgram();

// Runs fn and returns what it wrote to stdout.
std::string captureStdout(const std::function<void()>& fn);

// How a child process ended: its exit status, or -signal if a signal killed it.
struct ChildEnd {
    bool exited;
    int status;  // exit status, or the signal number when !exited
};

// Runs body in a forked child whose stdout is a pipe nobody reads, with
// SIGPIPE at its default as in a fresh process; the child exits with body's
// result. For checking that a closed console can't kill the program.
ChildEnd runWithBrokenStdout(const std::function<int()>& body);
