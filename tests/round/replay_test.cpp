// Whole rounds replayed from key scripts, their stdout compared byte for byte
// with tests/golden/round/<name>.txt (scripts/update-goldens.sh writes them).
// The food positions, and so these reports, follow the C library's rand()
// as it is at program start, never seeded.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "round/levels.h"
#include "round/report.h"
#include "round_driver.h"
#include "support/golden.h"
#include "support/levels.h"
#include "support/play/key_script.h"

namespace {

// Cells a head may stand on: x 50..1500, y 50..540.
constexpr int kColumns = 146;
constexpr int kRows = 50;
int cellIndex(int cx, int cy) { return (cx - 50) / 10 + kColumns * ((cy - 50) / 10); }
bool onGrid(int cx, int cy) { return cx >= 50 && cx <= 1500 && cy >= 50 && cy <= 540; }

constexpr int kStepX[] = {0, 10, -10, 0, 0};
constexpr int kStepY[] = {0, 0, 0, -10, 10};

// Steers the head along a shortest free path to the food, as a player would;
// asked at the first key query of every frame, when the food is in place.
int chaseFood(Level level, const RoundState& s) {
    const HeadTest free = levelSpec(level).headTest;
    std::array<bool, kColumns * kRows> blocked{};
    for (int k = 1; k < s.length && k < kBodyCapacity; ++k)
        if (onGrid(x[k], y[k])) blocked[static_cast<std::size_t>(cellIndex(x[k], y[k]))] = true;
    auto open = [&](int cx, int cy) {
        return onGrid(cx, cy) && free(cx, cy) &&
               !blocked[static_cast<std::size_t>(cellIndex(cx, cy))];
    };

    std::array<int, kColumns * kRows> distance;
    distance.fill(-1);
    std::deque<std::pair<int, int>> queue;
    if (onGrid(s.foodX, s.foodY) && free(s.foodX, s.foodY)) {
        distance[static_cast<std::size_t>(cellIndex(s.foodX, s.foodY))] = 0;
        queue.push_back({s.foodX, s.foodY});
    }
    while (!queue.empty()) {
        const auto [cx, cy] = queue.front();
        queue.pop_front();
        for (int d = DirRight; d <= DirDown; ++d) {
            const int nx = cx + kStepX[d], ny = cy + kStepY[d];
            if (!open(nx, ny)) continue;
            int& nd = distance[static_cast<std::size_t>(cellIndex(nx, ny))];
            if (nd != -1) continue;
            nd = distance[static_cast<std::size_t>(cellIndex(cx, cy))] + 1;
            queue.push_back({nx, ny});
        }
    }

    int best = DirNone, bestDistance = 1 << 30;
    for (int d = DirRight; d <= DirDown; ++d) {
        const int nx = x[0] + kStepX[d], ny = y[0] + kStepY[d];
        if (!open(nx, ny)) continue;
        const int nd = distance[static_cast<std::size_t>(cellIndex(nx, ny))];
        const int rank = nd == -1 ? (d == s.direction ? 1 << 28 : 1 << 29) : nd;
        if (rank < bestDistance) {
            best = d;
            bestDistance = rank;
        }
    }
    return best;
}

// A key oracle that decides once per frame, at the Right query (always first).
void steerBy(RoundDriver& round, std::function<int(const RoundState&)> choose) {
    kit::headless::setKeyOracle([&round, choose, chosen = 0](int vk) mutable {
        if (vk == VK_RIGHT) chosen = choose(round.state);
        return vk == virtualKeyOf(chosen);
    });
}

// Chases food until `foods` are eaten, then either turns straight back or
// lets go of the keys.
std::function<void(RoundDriver&)> eatThen(int foods, bool turnBack) {
    return [=](RoundDriver& round) {
        steerBy(round, [&round, foods, turnBack](const RoundState& s) {
            if (s.length - 1 < foods) return chaseFood(round.level, s);
            return turnBack ? opposite(s.direction) : DirNone;
        });
    };
}

std::function<void(RoundDriver&)> timedKeys(std::function<void()> script) {
    return [=](RoundDriver&) {
        kit::headless::setKeyOracle(nullptr);
        script();
    };
}

struct Replay {
    const char* name;
    Level level;
    std::function<void(RoundDriver&)> keys;
};

const Replay kReplays[] = {
    {"easy_no_key", Easy, timedKeys([] {})},
    {"hard_no_key", Hard, timedKeys([] {})},
    // Up goes down during frame 10 and is read by frame 11.
    {"easy_tap_up", Easy, timedKeys([] { schedule({held(VK_UP, 9.5, 10.1)}); })},
    {"easy_eat_3_turn_back", Easy, eatThen(3, true)},
    {"easy_eat_5", Easy, eatThen(5, false)},
    {"hard_eat_4", Hard, eatThen(4, false)},
    {"hard_eat_4_turn_back", Hard, eatThen(4, true)},
};

// Each level's report has a golden of its own.
TEST(Replay, EveryLevelIsReplayed) {
    for (Level level : allLevels())
        EXPECT_TRUE(
            std::ranges::any_of(kReplays, [level](const Replay& r) { return r.level == level; }))
            << levelName(level) << " has no replay above, so no report golden";
}

TEST(Replay, WholeRoundsWriteTheExpectedReport) {
    for (const Replay& replay : kReplays) {
        SCOPED_TRACE(replay.name);
        RoundDriver round(replay.level);
        replay.keys(round);
        int firstFood = 0;
        const std::string out = captureStdout([&] {
            while (round.state.frameCount < 100000 && round.frame())
                if (firstFood == 0 && round.state.length > 1) firstFood = round.state.frameCount;
            printEndReport(round.cause, round.level, round.state);
        });
        ASSERT_TRUE(round.ended) << "still running after 100000 frames";
        EXPECT_TRUE(matchesGoldenText(out, std::string("round/") + replay.name + ".txt"));
        // Food lies 80 cells from the head start: never eaten before frame 81.
        if (firstFood != 0) {
            EXPECT_GE(firstFood, 81);
        }
        EXPECT_EQ(round.state.score, (round.state.length - 1) * 10);
        EXPECT_NE(out.find("scorul " + std::to_string(round.state.score) + " "), std::string::npos);
    }
}

// playRound is the same loop with the same report.
TEST(Replay, PlayRoundWithNoKeyWritesTheReplayedReport) {
    for (auto [level, name] : {std::pair{Easy, "easy_no_key"}, std::pair{Hard, "hard_no_key"}}) {
        SCOPED_TRACE(name);
        resetProgram();
        openGameWindow();
        const Level played = level;  // clang 14 captures no structured binding
        const std::string out = captureStdout([&] { playRound(played); });
        if (!updatingGoldens()) {
            EXPECT_TRUE(matchesGoldenText(out, std::string("round/") + name + ".txt"));
        }
    }
}

}  // namespace
