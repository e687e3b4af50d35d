// The flow between the screens, from key scripts: which screens follow one
// another, how many cycles each runs, the waits between them, and the result.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "headless.h"
#include "screen_fixture.h"
#include "screens/screen_flow.h"
#include "support/levels.h"
#include "support/screen_table.h"

namespace {

struct ScreenRun {
    std::string screen;  // its row in the screens' table
    int cycles = 0;
    long long firstEnterMs = 0;
    long long endMs = -1;  // time of the Enter query that ended it
    Picture firstPicture;  // what its first cycle drew
};

// Every cycle of a screen makes one Enter query, and the screen that made it
// is the one page 0 shows at the next event: a menu's drawing comes before
// that event in every screen's cycle, whichever order it queries its keys in,
// and the next screen draws only after. Which screen that is comes from the
// screens' table, so a screen missing from it shows as "?".
std::vector<ScreenRun> screenRuns(const std::vector<LoggedEvent>& log) {
    std::vector<ScreenRun> runs;
    for (std::size_t i = 0; i < log.size(); ++i) {
        const LoggedEvent& e = log[i];
        if (e.isWait || e.key != E) continue;
        if (i + 1 == log.size()) {
            ADD_FAILURE() << "the log ends at an Enter query, at " << e.atMs;
            continue;
        }
        const Picture drawn = log[i + 1].picture;
        if (drawn.screen.empty() || drawn.screen == "?") {
            ADD_FAILURE() << "an Enter query at " << e.atMs << " with "
                          << (drawn.screen.empty() ? "nothing" : "no screen of the table")
                          << " on page 0 (support/screen_table.txt registers the screens)";
            continue;
        }
        if (runs.empty() || runs.back().endMs >= 0 || runs.back().screen != drawn.screen)
            runs.push_back({drawn.screen, 0, e.atMs, -1, drawn});
        ++runs.back().cycles;
        if (e.answer) runs.back().endMs = e.atMs;
    }
    return runs;
}

std::string describe(const std::vector<ScreenRun>& runs) {
    std::string text;
    for (const ScreenRun& r : runs) {
        text += r.screen;
        text += ':';
        text += std::to_string(r.cycles);
        text += ' ';
    }
    if (!text.empty()) text.pop_back();
    return text;
}

std::string resultName(const std::optional<Level>& level) {
    return !level ? "EXIT" : levelName(*level);
}

// The entry a menu's cursor starts at.
const std::map<std::string, int> kOpeningEntry = {{"main_menu", 0}, {"difficulty_menu", 1}};

struct FlowCase {
    const char* name;
    KeyScript keys;
    std::string screens;
    std::string result;
};

// Down from USOR to DIFICIL, one entry a cycle from cycle 1, then Enter.
constexpr double kEnterOnHard = 1 + downsTo(Hard);

// Keys are held or tapped at the cycles in which a screen reads them: each
// cycle's queries fall on its start, a whole number. A main menu called
// by another screen starts at the instant of that screen's Enter, so a key held
// then reaches both; the scripts steer such a menu from its second cycle on.
const FlowCase kFlows[] = {
    {"EXIT from the first menu", {held(D, 0, 2), tap(E, 2)}, "main_menu:3", "EXIT"},
    {"DIFICIL",
     {tap(E, 0), held(D, 1, kEnterOnHard), tap(E, kEnterOnHard)},
     "main_menu:1 difficulty_menu:" + std::to_string(1 + downsTo(Hard)),
     "DIFICIL"},
    {"back, then START GAME",
     {tap(E, 0), step(U, 1), tap(E, 2), tap(E, 3), tap(E, 5), tap(E, 6)},
     "main_menu:1 difficulty_menu:2 main_menu:2 main_menu:1 difficulty_menu:1",
     "USOR"},
    {"back, then REGULAMENT, then EXIT",
     {tap(E, 0), step(U, 1), tap(E, 2), step(D, 3), tap(E, 4), tap(E, 7), held(D, 7, 9), tap(E, 9)},
     "main_menu:1 difficulty_menu:2 main_menu:3 rules_screen:1 main_menu:3",
     "EXIT"},
    {"back, then EXIT",
     {tap(E, 0), step(U, 1), tap(E, 2), held(D, 3, 5), tap(E, 5)},
     "main_menu:1 difficulty_menu:2 main_menu:4",
     "EXIT"},
    {"rules, then START GAME",
     {step(D, 0), tap(E, 1), tap(E, 3), tap(E, 4), tap(E, 5), tap(E, 6)},
     "main_menu:2 rules_screen:1 main_menu:2 main_menu:1 difficulty_menu:1",
     "USOR"},
    {"rules, then REGULAMENT leads to the main menu, not the rules",
     {step(D, 0), tap(E, 1), tap(E, 3), step(D, 3), tap(E, 4), held(D, 5, 7), tap(E, 7)},
     "main_menu:2 rules_screen:1 main_menu:2 main_menu:3",
     "EXIT"},
    {"rules, then EXIT",
     {step(D, 0), tap(E, 1), tap(E, 3), held(D, 3, 5), tap(E, 5)},
     "main_menu:2 rules_screen:1 main_menu:3",
     "EXIT"},
    {"Enter held from the start", {held(E, 0)}, "main_menu:1 difficulty_menu:1", "USOR"},
    {"Enter held from the back entry",
     {tap(E, 0), step(U, 1), held(E, 2)},
     "main_menu:1 difficulty_menu:2 main_menu:1 main_menu:1 difficulty_menu:1",
     "USOR"},
    {"Enter held from the rules screen",
     {step(D, 0), held(E, 1)},
     "main_menu:2 rules_screen:1 main_menu:1 main_menu:1 difficulty_menu:1",
     "USOR"},
};

struct FlowRun {
    std::vector<LoggedEvent> log;
    std::optional<Level> result;
    long long endMs;
};

FlowRun runFlow(const FlowCase& flow) {
    QueryLog keys(flow.keys);
    openGameWindow(keys);
    const std::optional<Level> result = runScreenFlow(kFrameColor, kTextColor, kArrowColor);
    return {keys.events(), result, kit::headless::now()};
}

TEST(ScreenFlow, FollowsTheKeysFromScreenToScreenToExitOrALevel) {
    std::set<std::string> reached;
    for (const FlowCase& flow : kFlows) {
        SCOPED_TRACE(flow.name);
        const FlowRun run = runFlow(flow);
        const std::vector<ScreenRun> runs = screenRuns(run.log);
        for (const ScreenRun& r : runs) reached.insert(r.screen);
        EXPECT_EQ(describe(runs), flow.screens);
        EXPECT_EQ(resultName(run.result), flow.result);
        for (const ScreenRun& r : runs) {
            EXPECT_GE(r.endMs, 0) << "a screen was left without Enter";
            // Every main menu opens at START GAME, every difficulty menu at USOR.
            const auto opening = kOpeningEntry.find(r.screen);
            if (opening != kOpeningEntry.end()) {
                EXPECT_EQ(r.firstPicture.cursor, opening->second)
                    << r.screen << " opened at " << r.firstEnterMs;
            }
        }
        // The menus draw on the page the window shows and never select another.
        for (const LoggedEvent& e : run.log) {
            EXPECT_EQ(e.activePage, 0) << "at " << e.atMs;
            EXPECT_EQ(e.visualPage, 0) << "at " << e.atMs;
        }
    }
    for (const ScreenTable::Screen& screen : screenTable().screens)
        EXPECT_TRUE(reached.count(screen.name)) << "no flow above goes through " << screen.name;
}

// The cycles' waits from the Enter that ends a screen to the start of the next
// one. A screen "starts" at its first Enter query, less the wait the rules
// screen makes before its own.
TEST(ScreenFlow, WaitsBetweenScreens) {
    const std::map<std::pair<std::string, std::string>, long long> expected = {
        {{"main (top)", "difficulty"}, 1},   {{"main (top)", "rules"}, 1},
        {{"main (top)", "exit"}, 1},         {{"difficulty", "main (from back)"}, 0},
        {{"difficulty", "round"}, 1},        {{"main (from back)", "main (top)"}, 2},
        {{"main (from back)", "rules"}, 2},  {{"main (from back)", "exit"}, 2},
        {{"rules", "main (from rules)"}, 0}, {{"main (from rules)", "main (top)"}, 1},
        {{"main (from rules)", "exit"}, 1},
    };
    std::set<std::pair<std::string, std::string>> seen;
    for (const FlowCase& flow : kFlows) {
        SCOPED_TRACE(flow.name);
        const FlowRun run = runFlow(flow);
        const std::vector<ScreenRun> runs = screenRuns(run.log);
        auto name = [&](std::size_t i) -> std::string {
            if (i == runs.size()) return run.result ? "round" : "exit";
            if (runs[i].screen == "difficulty_menu") return "difficulty";
            if (runs[i].screen == "rules_screen") return "rules";
            if (i > 0 && runs[i - 1].screen == "difficulty_menu") return "main (from back)";
            if (i > 0 && runs[i - 1].screen == "rules_screen") return "main (from rules)";
            return "main (top)";
        };
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const bool last = i + 1 == runs.size();
            const long long ownWait = !last && runs[i + 1].screen == "rules_screen" ? kCycleMs : 0;
            const long long elapsed =
                (last ? run.endMs : runs[i + 1].firstEnterMs) - runs[i].endMs - ownWait;
            const std::pair<std::string, std::string> transition{name(i), name(i + 1)};
            seen.insert(transition);
            const auto row = expected.find(transition);
            if (row == expected.end()) {
                ADD_FAILURE() << "unexpected transition " << transition.first << " -> "
                              << transition.second;
                continue;
            }
            EXPECT_EQ(elapsed, row->second * kCycleMs)
                << transition.first << " -> " << transition.second;
        }
    }
    for (const auto& [transition, waits] : expected)
        EXPECT_TRUE(seen.count(transition))
            << "no flow covers " << transition.first << " -> " << transition.second;
}

}  // namespace
