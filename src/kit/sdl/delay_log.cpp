// One line per delay() call: "<began> <returned> <ms>", the first two in
// microseconds of the monotonic clock (CLOCK_MONOTONIC, the clock a bench
// driver reads too), so the driver can line them up with its own events.
#include "delay_log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace kit::delay_log {
namespace {

struct Call {
    long long beganUs;
    long long returnedUs;
    int ms;
};

struct Log {
    bool asked = false;  // the variable was read
    std::string path;    // empty: record nothing
    std::vector<Call> calls;
    long long beganUs = 0;
};

Log& log() {
    static Log* l = new Log;  // alive for the exit handler, whatever order statics die in
    return *l;
}

long long nowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void writeAtExit() { flush(); }

}  // namespace

void begin() {
    Log& l = log();
    if (!l.asked) {
        l.asked = true;
        if (const char* path = std::getenv("SNAKE_DELAY_LOG"); path && *path) {
            l.path = path;
            // A round of ten minutes in one allocation: recording should not
            // add work of its own to the cycles it times.
            l.calls.reserve(8192);
            std::atexit(writeAtExit);
        }
    }
    l.beganUs = nowUs();
}

void end(int ms) {
    Log& l = log();
    if (!l.path.empty()) l.calls.push_back({l.beganUs, nowUs(), ms});
}

void flush() {
    Log& l = log();
    if (l.path.empty()) return;
    if (std::FILE* f = std::fopen(l.path.c_str(), "w")) {
        for (const Call& c : l.calls)
            std::fprintf(f, "%lld %lld %d\n", c.beganUs, c.returnedUs, c.ms);
        std::fclose(f);
    }
    l.path.clear();  // written once
}

}  // namespace kit::delay_log
