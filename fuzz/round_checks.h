// What must hold for a round after every frame, whatever the keys were, and
// for the report at its end. The fuzzer calls these while it drives a round
// frame by frame; a broken rule prints what broke and aborts, so that
// libFuzzer keeps the input.
#pragma once

#include <string>

#include "round/round.h"

// The state and head before a frame, to judge the frame's changes by.
struct FrameBefore {
    RoundState state;
    int headX;
    int headY;
};
FrameBefore snapshot(const RoundState& state);

void checkRoundStart(Level level, const RoundState& state);

// After playFrame: `alive` is what it returned, `cause` is read only when it
// returned false, `frames` counts the frames played so far.
void checkFrame(Level level, const FrameBefore& before, const RoundState& state, bool alive,
                DeathCause cause, int frames);

// The text printEndReport wrote for the round that ended so.
void checkReport(const std::string& report, DeathCause cause, Level level, const RoundState& state);

[[noreturn]] void broken(const char* rule, const RoundState& state);
