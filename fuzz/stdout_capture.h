// Collects what the game writes to stdout during one run of the fuzzer, in
// memory, without touching the process's file descriptors.
#pragma once

#include <cstdio>
#include <string>

class StdoutCapture {
public:
    // From here on, stdout is a memory stream (glibc lets the stdout
    // pointer be replaced).
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // What was written so far.
    std::string text();

private:
    FILE* saved_;
    FILE* stream_;
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
};
