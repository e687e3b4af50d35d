// The end-of-round report: its four lines, the time split of the frame
// count, and a flush after every line end.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "round/report.h"
#include "support/program.h"

namespace {

const std::string kIndent(49, ' ');
const std::string kLast = "Pentru a repornii jocul apasati tasta ENTER apoi (F9) sau (F9 + Fn)";

struct ReportCase {
    DeathCause cause;
    Level level;
    int length;
    int frameCount;
    const char* lines;  // the first three lines
};

const ReportCase kReports[] = {
    {Wall, Easy, 1, 70,
     "<Ai murit izbit de perete>\nDificultate jucata: USOR\n"
     "Ai murit cu scorul 0 intr un timp de 0 minute, 7 secunde si 0 milisecunde\n"},
    {Body, Hard, 4, 1234,
     "<Ai murit izbit in corpul tau>\nDificultate jucata: DIFICIL\n"
     "Ai murit cu scorul 30 intr un timp de 2 minute, 3 secunde si 4 milisecunde\n"},
    {Wall, Hard, 2, 605,
     "<Ai murit izbit de perete>\nDificultate jucata: DIFICIL\n"
     "Ai murit cu scorul 10 intr un timp de 1 minute, 0 secunde si 5 milisecunde\n"},
    // The report has no five-minute limit, unlike the clock.
    {Body, Easy, 101, 3456,
     "<Ai murit izbit in corpul tau>\nDificultate jucata: USOR\n"
     "Ai murit cu scorul 1000 intr un timp de 5 minute, 45 secunde si 6 milisecunde\n"},
};

TEST(EndReport, FourLinesForEachCauseAndLevel) {
    for (const ReportCase& c : kReports) {
        SCOPED_TRACE(c.lines);
        RoundState state{};
        state.length = c.length;
        state.score = 999;  // the report computes the score from the length
        state.frameCount = c.frameCount;
        const std::string out = captureStdout([&] { printEndReport(c.cause, c.level, state); });
        EXPECT_EQ(out, kIndent + c.lines + kLast);
    }
}

// Records each block the stream hands on: with full buffering, one per flush.
struct FlushLog {
    std::vector<std::string> writes;
    static ssize_t write(void* cookie, const char* data, size_t size) {
        static_cast<FlushLog*>(cookie)->writes.emplace_back(data, size);
        return static_cast<ssize_t>(size);
    }
};

TEST(EndReport, EveryLineEndIsFlushedAndTheLastLineToo) {
    FlushLog log;
    cookie_io_functions_t io{};
    io.write = &FlushLog::write;
    FILE* stream = fopencookie(&log, "w", io);
    ASSERT_NE(stream, nullptr);
    std::setvbuf(stream, nullptr, _IOFBF, 1 << 16);

    std::fflush(stdout);
    FILE* const saved = stdout;
    stdout = stream;
    RoundState state{};
    state.length = 1;
    state.frameCount = 70;
    printEndReport(Wall, Easy, state);
    stdout = saved;

    const std::vector<std::string> expected = {
        kIndent + "<Ai murit izbit de perete>\n",
        "Dificultate jucata: USOR\n",
        "Ai murit cu scorul 0 intr un timp de 0 minute, 7 secunde si 0 milisecunde\n",
        kLast,
    };
    EXPECT_EQ(log.writes, expected);
    std::fclose(stream);
}

}  // namespace
