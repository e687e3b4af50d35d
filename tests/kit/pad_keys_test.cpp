// A game controller as keys: which arrow the stick holds as it moves, and
// the keys a pad's buttons and stick hold together.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "graphics.h"
#include "key_latch.h"
#include "pad_keys.h"

namespace {

struct StickMove {
    // Right and down are positive: x at 0.9 holds Right, y at -0.9 holds Up.
    float x, y;
    int arrow;  // held after the move
};

struct StickCase {
    std::string name;
    std::vector<StickMove> moves;  // from the centre, nothing held
    friend void PrintTo(const StickCase& c, std::ostream* os) { *os << c.name; }
};

class Stick : public ::testing::TestWithParam<StickCase> {};

// The arrow one move returns is passed into the next, so the same stick position may give
// different answers depending on what was held before.
TEST_P(Stick, HoldsTheArrowTheThumbMeans) {
    int held = 0;
    int n = 0;
    for (const StickMove& m : GetParam().moves) {
        held = kit::stickArrow(held, m.x, m.y);
        EXPECT_EQ(held, m.arrow) << "move " << n++ << " to (" << m.x << ", " << m.y << ")";
    }
}

constexpr int L = VK_LEFT, U = VK_UP, R = VK_RIGHT, D = VK_DOWN;

// Taking hold needs a further push than keeping hold: from rest 0.49 gives nothing and 0.6 gives
// Right, which then lasts at 0.31 and ends at 0.25. Between the axes the held arrow is favoured
// too: with Right held, (0.6, -0.78) leads by 0.18 and stays Right, while (0.5, -0.75) leads by
// 0.25 and turns to Up. With nothing held, an exact tie goes to the vertical axis.
INSTANTIATE_TEST_SUITE_P(
    Moves, Stick,
    ::testing::Values(
        StickCase{"RestingThumbHoldsNothing",
                  {{0.1f, -0.12f, 0}, {-0.3f, 0.4f, 0}, {0.49f, -0.49f, 0}, {0, 0, 0}}},
        StickCase{"EachWayHoldsItsArrow",
                  {{0.9f, 0, R},
                   {0, 0, 0},
                   {-0.9f, 0, L},
                   {0, 0, 0},
                   {0, -0.9f, U},
                   {0, 0, 0},
                   {0, 0.9f, D}}},
        StickCase{"ArrowLastsDownToTheLetGoLine",
                  {{0.6f, 0.1f, R}, {0.35f, 0.1f, R}, {0.31f, 0, R}, {0.25f, 0, 0}, {0.45f, 0, 0}}},
        StickCase{"DiagonalGoesToTheAxisPushedFurther",
                  {{0.7f, -0.65f, R}, {0, 0, 0}, {0.65f, -0.7f, U}, {0, 0, 0}, {-0.6f, 0.8f, D}}},
        StickCase{"NearTheDiagonalTheHeldArrowStays",
                  {{0.75f, -0.6f, R}, {0.65f, -0.72f, R}, {0.72f, -0.66f, R}, {0.6f, -0.78f, R}}},
        StickCase{"TheOtherAxisTakesOverWithAClearLead",
                  {{0.75f, -0.6f, R}, {0.5f, -0.75f, U}, {0.7f, -0.6f, U}}},
        StickCase{"ExactDiagonalGoesUpOrDown", {{0.6f, 0.6f, D}, {0, 0, 0}, {-0.6f, -0.6f, U}}},
        StickCase{"ThrownAcrossTheCentreTurnsAtOnce", {{0.9f, 0, R}, {-0.9f, 0, L}}},
        StickCase{"SmallSideAxisNeverTakesOver",
                  {{0, 0.35f, 0}, {0.9f, 0.45f, R}, {0.4f, 0.45f, R}}}),
    [](const auto& info) { return info.param.name; });

constexpr int kPad = 1;

TEST(PadKeys, DpadAndStickHoldTheArrowsTogether) {
    kit::KeyLatch latch;
    kit::PadKeys keys;
    kit::PadInputs pad;
    pad.dpadUp = true;
    keys.apply(pad, latch, kPad);
    pad.stickY = -0.9f;
    keys.apply(pad, latch, kPad);
    pad.dpadUp = false;  // the stick still holds Up
    keys.apply(pad, latch, kPad);
    // One true answer could come from the latched press alone; the second shows that the key is
    // still held.
    EXPECT_TRUE(latch.query(U));
    EXPECT_TRUE(latch.query(U));
    pad.stickY = 0;
    keys.apply(pad, latch, kPad);
    EXPECT_FALSE(latch.query(U));
    // These keys were not queried before, so even a stray press that has since been let go would
    // show up here.
    for (int other : {L, R, D, VK_RETURN}) EXPECT_FALSE(latch.query(other)) << other;
}

TEST(PadKeys, AAndStartAreEnter) {
    kit::KeyLatch latch;
    kit::PadKeys keys;
    kit::PadInputs pad;
    pad.a = true;
    keys.apply(pad, latch, kPad);
    pad.start = true;
    // Start goes down and A comes up in the same apply, so Enter has to pass from one button to
    // the other without being let go.
    pad.a = false;
    keys.apply(pad, latch, kPad);
    EXPECT_TRUE(latch.query(VK_RETURN));
    EXPECT_TRUE(latch.query(VK_RETURN));  // Start still down
    pad.start = false;
    keys.apply(pad, latch, kPad);
    EXPECT_FALSE(latch.query(VK_RETURN));
}

TEST(PadKeys, EachPadHoldsInItsOwnSource) {
    kit::KeyLatch latch;
    kit::PadKeys first, second;
    kit::PadInputs down;
    down.dpadDown = true;
    first.apply(down, latch, 1);
    second.apply(down, latch, 2);
    first.apply(kit::PadInputs{}, latch, 1);
    EXPECT_TRUE(latch.query(D));
    latch.releaseSource(2);
    // The query above has used up the press, so only a hold left behind by source 2 could still
    // answer true.
    EXPECT_FALSE(latch.query(D));
}

}  // namespace
