#include "depth_features.h"

#include <algorithm>
#include <cstdint>

#include "field_cells.h"

namespace {

constexpr int kLengths = 64;              // lengths 1 .. 64 apart, longer ones together
constexpr int kFrameSpans = 16;           // 50 frames each
constexpr int kEnds = kBlockerCount * 4;  // Body, or a wall or obstacle; times the last move

constexpr int kLengthBase = 0;
constexpr int kFrameBase = kLengthBase + kLevelCount * kLengths;
constexpr int kEndBase = kFrameBase + kLevelCount * kFrameSpans;
constexpr int kCounters = kEndBase + kLevelCount * kEnds;

}  // namespace

// libFuzzer reads this section as coverage of its own and clears it before
// every run. A state seen sets its counter to 1, never more, so that only
// reaching it counts, not how often.
extern "C" {
__attribute__((used, section("__libfuzzer_extra_counters")))
std::uint8_t snakeRoundStates[kCounters];
}

void noteFrame(Level level, const RoundState& state) {
    const int lvl = level;
    snakeRoundStates[kLengthBase + lvl * kLengths + std::clamp(state.length, 1, kLengths) - 1] = 1;
    snakeRoundStates[kFrameBase + lvl * kFrameSpans +
                     std::min(state.frameCount / 50, kFrameSpans - 1)] = 1;
}

void noteEnd(Level level, DeathCause cause, int headX, int headY, int direction) {
    const int lvl = level;
    // Blocker::None stands for the body.
    const int where = cause == Body ? 0 : static_cast<int>(blockerAt(level, headX, headY));
    const int move = std::clamp(direction, 1, 4) - 1;
    snakeRoundStates[kEndBase + lvl * kEnds + where * 4 + move] = 1;
}
