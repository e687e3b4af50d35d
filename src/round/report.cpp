#include "round/report.h"

#include <cstdio>

#include "round/levels.h"
#include "round/status_line.h"

namespace {

void endLine() {
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

void printEndReport(DeathCause cause, Level level, const RoundState& state) {
    std::printf("%49s%s", "", cause == Body ? "<Ai murit izbit in corpul tau>" : "<Ai murit izbit de perete>");
    endLine();
    std::fputs(levelSpec(level).reportLabel, stdout);
    endLine();

    // Unlike the clock, the report has no five-minute limit.
    const RoundTime t = roundTime(state.frameCount);
    std::printf("Ai murit cu scorul %d intr un timp de %d minute, %d secunde si %d milisecunde",
                (state.length - 1) * 10, t.minutes, t.seconds, t.tenths);
    endLine();
    std::fputs("Pentru a repornii jocul apasati tasta ENTER apoi (F9) sau (F9 + Fn)", stdout);
    std::fflush(stdout);
}
