// The key service's answers: down now, or pressed since that key's last query.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "graphics.h"
#include "headless.h"
#include "key_latch.h"
#include "support/program.h"

namespace {

// A script of events and queries; 'd'/'u'/'r' = down/up/repeat on the
// keyboard (of the physical key `source`), 'h'/'l' = hold/let go by a
// controller's source, 'x' = that
// source gone, 'q' = query (expected answer), 'f' = focus lost.
struct Step {
    // Picks the call on the latch; 'h' and 'l' share one call and differ only in its last
    // argument.
    char what;
    // Not read for 'f' and 'x', which act on many keys at once; the scripts write 0 there.
    int key;
    // Only 'q' reads this. Braces fill the members in order, so a step that names a source must
    // write false here first, as in {'h', D, false, 2}.
    bool expected = false;
    // Left out, the step speaks for the keyboard as a whole: {'d', E} and {'u', E} pair up because
    // both carry this same default.
    int source = kit::KeyLatch::kKeyboard;
};

// The name ends up in the test's own name, so it must be unique and hold only letters, digits or
// underscores. PrintTo makes GoogleTest show that name for a case instead of its raw bytes.
struct LatchCase {
    std::string name;
    std::vector<Step> steps;
    friend void PrintTo(const LatchCase& c, std::ostream* os) { *os << c.name; }
};

class Latch : public ::testing::TestWithParam<LatchCase> {};

// The latch is local, so each case starts with nothing held or pressed, and its steps run strictly
// in order on that one latch.
TEST_P(Latch, AnswersEachQueryAsTheKeyWasUsed) {
    kit::KeyLatch latch;
    int n = 0;
    for (const Step& s : GetParam().steps) {
        switch (s.what) {
            case 'd': latch.down(s.key, false, s.source); break;
            // The true marks an auto-repeat. In RepeatsDoNotReArmAReleasedKey the first query uses
            // up the press; were the repeat counted as a new one, the query after 'u' would answer
            // true.
            case 'r': latch.down(s.key, true, s.source); break;
            case 'u': latch.up(s.key, s.source); break;
            // Tells a state, not a press: saying true twice for one source still needs only one
            // false to let go.
            case 'h': latch.hold(s.key, s.source, true); break;
            case 'l': latch.hold(s.key, s.source, false); break;
            // Takes no key. With Enter held by sources 1 and 2 and Up by 1 alone, dropping 1
            // releases Up while Enter stays down.
            case 'x': latch.releaseSource(s.source); break;
            // Drops presses not yet asked about as well as held keys: Enter still down and Up
            // already tapped both answer false afterwards.
            case 'f': latch.clear(); break;
            // Asking changes the latch, since it uses up a waiting press; an extra query in a
            // script would alter the answers after it.
            case 'q': EXPECT_EQ(latch.query(s.key), s.expected) << "query " << n++; break;
        }
    }
}

// Capitals are keys, quoted small letters are actions: {'u', D} lets go of the down arrow.
constexpr int E = VK_RETURN, U = VK_UP, D = VK_DOWN;

INSTANTIATE_TEST_SUITE_P(
    Sequences, Latch,
    ::testing::Values(
        LatchCase{"NothingPressed", {{'q', E, false}}},
        LatchCase{"TapBetweenQueriesIsReportedOnce",
                  {{'q', E, false}, {'d', E}, {'u', E}, {'q', E, true}, {'q', E, false}}},
        LatchCase{"HeldKeyIsReportedAtEveryQuery",
                  {{'d', U}, {'q', U, true}, {'q', U, true}, {'u', U}, {'q', U, false}}},
        LatchCase{"RepeatsDoNotReArmAReleasedKey",
                  {{'d', D}, {'q', D, true}, {'r', D}, {'u', D}, {'q', D, false}}},
        LatchCase{"TwoTapsCountAsOne",
                  {{'d', D}, {'u', D}, {'d', D}, {'u', D}, {'q', D, true}, {'q', D, false}}},
        LatchCase{"KeysKeepTheirOwnLatch",
                  {{'d', U},
                   {'u', U},
                   {'d', D},
                   {'u', D},
                   {'q', D, true},
                   {'q', D, false},
                   {'q', U, true},
                   {'q', U, false}}},
        LatchCase{"FocusLostReleasesHeldAndPressedKeys",
                  {{'d', E}, {'d', U}, {'u', U}, {'f', 0}, {'q', E, false}, {'q', U, false}}},
        LatchCase{"OutOfRangeKeysAreNeverPressed",
                  {{'d', 300}, {'d', -1}, {'q', 300, false}, {'q', -1, false}}},
        // Two physical keys feed Enter: down while either is.
        LatchCase{"KeyFedByTwoKeysStaysDownWhileEitherIs",
                  {{'d', E, false, 1},
                   {'q', E, true},
                   {'d', E, false, 2},
                   {'u', E, false, 2},
                   {'q', E, true},
                   {'q', E, true},
                   {'u', E, false, 1},
                   {'q', E, false}}},
        LatchCase{"SecondKeyOfTwoDoesNotArmAHeldKeyAgain",
                  {{'d', E, false, 1},
                   {'q', E, true},
                   {'d', E, false, 2},
                   {'u', E, false, 1},
                   {'u', E, false, 2},
                   {'q', E, false}}},
        LatchCase{"FocusLostForgetsEveryPhysicalKey",
                  {{'d', E, false, 1},
                   {'d', E, false, 2},
                   {'f', 0},
                   {'d', E, false, 1},
                   {'u', E, false, 1},
                   {'q', E, true},
                   {'q', E, false}}},
        // Keyboard and controllers: down while any of them holds the key.
        LatchCase{"KeyStaysDownWhileAnotherSourceHoldsIt",
                  {{'d', D},
                   {'h', D, false, 2},
                   {'u', D},
                   {'q', D, true},
                   {'q', D, true},
                   {'l', D, false, 2},
                   {'q', D, false}}},
        LatchCase{"SecondHolderDoesNotPressAgain",
                  {{'h', D, false, 1},
                   {'q', D, true},
                   {'h', D, false, 2},
                   {'l', D, false, 1},
                   {'l', D, false, 2},
                   {'q', D, false}}},
        LatchCase{"ControllerTapBetweenQueriesIsReportedOnce",
                  {{'h', E, false, 3}, {'l', E, false, 3}, {'q', E, true}, {'q', E, false}}},
        LatchCase{"SayingAHoldAgainChangesNothing",
                  {{'h', U, false, 1},
                   {'q', U, true},
                   {'h', U, false, 1},
                   {'l', U, false, 1},
                   {'q', U, false}}},
        LatchCase{"SourceGoneLetsGoOfItsKeysOnly",
                  {{'h', U, false, 1},
                   {'h', E, false, 1},
                   {'h', E, false, 2},
                   {'q', U, true},
                   {'q', E, true},
                   {'x', 0, false, 1},
                   {'q', U, false},
                   {'q', E, true}}},
        LatchCase{"FocusLostLetsGoForEverySource",
                  {{'h', U, false, 1}, {'d', U}, {'f', 0}, {'q', U, false}}},
        LatchCase{"OutOfRangeSourcesHoldNothing",
                  {{'h', U, false, 32}, {'h', U, false, -1}, {'q', U, false}}}),
    [](const auto& info) { return info.param.name; });

// The same rules reach the game through GetAsyncKeyState on the headless clock.
TEST(ScriptedKeys, TapsAndHoldsFollowTheVirtualClock) {
    resetProgram();
    initwindow(10, 10, "t", 0, 0, false, true);
    // Both holds are set before the clock moves. Enter is down from 30 to 60 and Down from 150 to
    // 450, so the query at time 0 finds neither.
    kit::headless::hold(VK_RETURN, 30, 60);
    kit::headless::hold(VK_DOWN, 150, 450);
    EXPECT_EQ(GetAsyncKeyState(VK_RETURN), 0);
    // Jumps past Enter's whole tap, so at 100 the key is up again and only the latch can still
    // report it.
    delay(100);
    EXPECT_NE(GetAsyncKeyState(VK_RETURN), 0);
    // The query just before used up the tap, and the key is no longer held.
    EXPECT_EQ(GetAsyncKeyState(VK_RETURN), 0);
    EXPECT_EQ(GetAsyncKeyState(VK_DOWN), 0);
    // Asks at 200, 300 and 400, all within the hold, so using up the press at the first query does
    // not silence the later ones.
    for (int cycle = 0; cycle < 3; ++cycle) {
        delay(100);
        EXPECT_NE(GetAsyncKeyState(VK_DOWN), 0) << cycle;
    }
    delay(200);  // released meanwhile, and pressed before the last query: nothing to report
    EXPECT_EQ(GetAsyncKeyState(VK_DOWN), 0);
}

}  // namespace
