// The order of each screen's cycle and of its key queries, read from the log
// of queries, waits and pictures.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "headless.h"
#include "screen_fixture.h"
#include "screens/difficulty_menu.h"
#include "screens/main_menu.h"
#include "screens/navigation.h"
#include "screens/rules_screen.h"
#include "support/screen_table.h"

namespace {

struct ChainCase {
    const char* name;
    int entries;
    int cursor;
    KeyScript keys;
    const char* queries;
    int newCursor;
};

TEST(NavigationChain, QueriesEachReachedTestAfreshAndStopsAtTheFirstThatHolds) {
    const ChainCase cases[] = {
        {"nothing pressed", 3, 0, {}, "U- D- U- D- U- D-", 0},
        {"Up at the first entry", 3, 0, {held(U, 0)}, "U+", 0},
        {"Down at the first entry", 3, 0, {held(D, 0)}, "U- D+", 1},
        {"Down at the middle", 3, 1, {held(D, 0)}, "U- D+ U- D+", 2},
        {"Up and Down together: Up wins", 3, 1, {held(U, 0), held(D, 0)}, "U+ D+ U+", 0},
        {"Up at the last entry", 3, 2, {held(U, 0)}, "U+ D- U+ D- U+", 1},
        {"Down at the last entry", 3, 2, {held(D, 0)}, "U- D+ U- D+ U- D+", 2},
        // A press reported once is used up by the first query of its key.
        {"single Down press at the first entry", 3, 0, {tap(D, 0)}, "U- D+", 1},
        {"single Down press at the middle", 3, 1, {tap(D, 0)}, "U- D+ U- D- U- D-", 1},
        {"single Up press at the middle", 3, 1, {tap(U, 0)}, "U+ D- U- D- U- D-", 1},
        {"single Up press at the last entry", 3, 2, {tap(U, 0)}, "U+ D- U- D- U- D-", 2},
        // The chain goes by the menu's entries: with four, Down moves on from the third.
        {"Down at the third of four entries", 4, 2, {held(D, 0)}, "U- D+ U- D+ U- D+", 3},
        {"Down at the last of four entries", 4, 3, {held(D, 0)}, "U- D+ U- D+ U- D+ U- D+", 3},
        {"nothing pressed, four entries", 4, 1, {}, "U- D- U- D- U- D- U- D-", 1},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        QueryLog keys(c.keys);
        openGameWindow(keys);
        EXPECT_EQ(navigationChain(c.cursor, c.entries), c.newCursor);
        EXPECT_EQ(keys.trace(), c.queries);
    }
}

struct MenuCase {
    const char* name;
    KeyScript keys;
    const char* trace;
    int result;
    int endCycles;  // cycles the run took
};

// "E+"/"U-"/"D+": Enter, Up, Down and their answers; "|": a cycle's wait;
// "[M1]": page 0 now shows the main menu with the pointer at entry 1.
TEST(MainMenu, ReadsEnterBeforeDrawingAndFinishesTheCycleItEndsIn) {
    const MenuCase cases[] = {
        {"Enter at once: one full cycle",
         {tap(E, 0)},
         "E+ [M0] U- D- U- D- U- D- |",
         MenuStartGame,
         1},
        {"Enter and Down in one cycle: pointer stays drawn at START GAME",
         {tap(E, 0), step(D, 0)},
         "E+ [M0] U- D+ |",
         MenuRules,
         1},
        {"Enter with Up and Down in one cycle",
         {tap(E, 0), step(U, 0), step(D, 0)},
         "E+ [M0] U+ |",
         MenuStartGame,
         1},
        {"Down held: one entry per cycle, no wrap",
         {held(D, 0, 3), tap(E, 3)},
         "E- [M0] U- D+ | E- [M1] U- D+ U- D+ | E- [M2] U- D+ U- D+ U- D+ | E+ U- D- U- D- U- D- |",
         MenuExit,
         4},
        {"Up and Down held from EXIT climb to START GAME and stay",
         {held(D, 0, 2), held(U, 2, 5), held(D, 2, 5), tap(E, 5)},
         "E- [M0] U- D+ | E- [M1] U- D+ U- D+ | E- [M2] U+ D+ U+ D+ U+ | E- [M1] U+ D+ U+ | E- "
         "[M0] U+ | "
         "E+ U- D- U- D- U- D- |",
         MenuStartGame,
         6},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        QueryLog keys(c.keys);
        openGameWindow(keys);
        EXPECT_EQ(meniu_principal_generare(kFrameColor, kTextColor, kArrowColor), c.result);
        EXPECT_EQ(keys.trace(), c.trace);
        EXPECT_EQ(kit::headless::now(), cycleMs(c.endCycles));
    }
}

// A chain in which no key is down: Up and Down queried at every entry.
std::string quietChain(int entries) {
    std::string trace;
    for (int i = 0; i < entries; ++i) trace += i ? " U- D-" : "U- D-";
    return trace;
}

TEST(DifficultyMenu, MovesBeforeReadingEnterAndRunsTheMainMenuFromItsBackEntryBeforeTheWait) {
    const std::string quiet = quietChain(kDifficultyEntries);
    struct Case {
        const char* name;
        KeyScript keys;
        std::string trace;
        int choice;
        MenuChoice menuChoice;  // checked for the back entry only
        int endCycles;          // cycles the run took
    };
    const Case cases[] = {
        {"Enter at once takes USOR",
         {tap(E, 0)},
         "[D1] " + quiet + " E+ |",
         DifficultyEasy,
         MenuStartGame,
         1},
        {"Down held one cycle moves the box",
         {step(D, 0), tap(E, 1)},
         "[D1] U- D+ U- D+ E- | [D2] " + quiet + " E+ |",
         DifficultyEasy + 1,
         MenuStartGame,
         2},
        {"Enter and Down in one cycle: the entry below USOR, box still at USOR",
         {tap(E, 0), step(D, 0)},
         "[D1] U- D+ U- D+ E+ |",
         DifficultyEasy + 1,
         MenuStartGame,
         1},
        {"Enter and Up in one cycle: back; its main menu ends on EXIT before the difficulty wait",
         {tap(E, 0), step(U, 0), held(D, 1, 3), tap(E, 3)},
         "[D1] U+ D- U+ E+ E- [M0] U+ | E- U- D+ | E- [M1] U- D+ U- D+ | E+ [M2] U- D- U- D- U- D- "
         "| |",
         DifficultyBack,
         MenuExit,
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QueryLog keys(c.keys);
        openGameWindow(keys);
        const DifficultyResult result = runDifficultyMenu(kFrameColor, kTextColor, kArrowColor);
        EXPECT_EQ(result.difficultyChoice, c.choice);
        if (c.choice == DifficultyBack) {
            EXPECT_EQ(result.menuChoice, c.menuChoice);
        }
        EXPECT_EQ(keys.trace(), c.trace);
        EXPECT_EQ(kit::headless::now(), cycleMs(c.endCycles));
    }
}

TEST(RulesScreen, ShowsTheRulesAWaitBeforeEachEnterQueryAndQueriesNoArrow) {
    QueryLog keys({tap(E, 1.5), held(D, 0, 2), tap(E, 2.5), step(D, 3)});
    openGameWindow(keys);
    EXPECT_EQ(runRulesScreen(kFrameColor, kTextColor, kArrowColor), MenuExit);
    // Down is held during the rules' cycles, yet only the main menu reads it:
    // pressed since its previous query (there was none), then held again.
    EXPECT_EQ(keys.trace(), "[R] | E- | E+ E- [M0] U- D+ | E+ [M1] U- D+ U- D+ |");
    EXPECT_EQ(kit::headless::now(), cycleMs(4));
}

// The screens whose cycles the tests above pin down, one test each: a screen
// registered in the screens' table without a cycle test here fails this.
TEST(ScreenCycles, EveryScreenInTheTableHasItsCycleTestedHere) {
    const std::set<std::string> tested = {"main_menu", "difficulty_menu", "rules_screen"};
    for (const ScreenTable::Screen& screen : screenTable().screens)
        EXPECT_TRUE(tested.count(screen.name))
            << screen.name << " has no test of its cycle here (its key queries, waits and result)";
}

}  // namespace
