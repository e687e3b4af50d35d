// The end-of-round report on stdout: cause, level, score and time, and the
// closing line. Called once, by the round, when an end test fires.
#pragma once

#include "round/round.h"

// The report of the round just played, as written to stdout: four lines, the
// last without a line end. Empty until a round ends. The program's start
// reads it to show the report in a message window (--show-report).
constexpr int kEndReportSize = 512;
extern char endReport[kEndReportSize];

// Composes the report into endReport, then writes it, flushing after every
// line end and after the last line. Writes nothing else and checks no
// write: on a closed or broken stdout the report is lost and the program
// still ends normally.
void printEndReport(DeathCause cause, Level level, const RoundState& state);
