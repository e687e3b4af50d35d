#include "round/report.h"

#include <cstdio>
#include <cstring>

#include "round/levels.h"
#include "round/status_line.h"

char endReport[kEndReportSize];

void printEndReport(DeathCause cause, Level level, const RoundState& state) {
    // Unlike the clock, the report has no five-minute limit.
    const RoundTime t = roundTime(state.frameCount);
    std::snprintf(endReport, sizeof endReport,
                  "%49s%s\n"
                  "Dificultate jucata: %s\n"
                  "Ai murit cu scorul %d intr un timp de %d minute, %d secunde si %d milisecunde\n"
                  "Pentru a repornii jocul apasati tasta ENTER apoi (F9) sau (F9 + Fn)",
                  "",
                  cause == Body ? "<Ai murit izbit in corpul tau>" : "<Ai murit izbit de perete>",
                  levelSpec(level).name, (state.length - 1) * 10, t.minutes, t.seconds, t.tenths);

    // A flush after each line end: a console that breaks loses what follows,
    // never a line already written.
    const char* line = endReport;
    while (const char* end = std::strchr(line, '\n')) {
        std::fwrite(line, 1, static_cast<std::size_t>(end - line + 1), stdout);
        std::fflush(stdout);
        line = end + 1;
    }
    std::fputs(line, stdout);
    std::fflush(stdout);
}
