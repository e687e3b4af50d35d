/*
 * Judges a round by the fuzzer's own start cells, step table and field layout. The start is
 * checked once; after that a snapshot taken before each playFrame lets checkFrame compare the two
 * sides of one move, and the printed report is compared last as one exact string. Every failed
 * rule ends in broken, which aborts, so a check can rely on those that ran before it. The head and
 * body cells are read from the global x and y, the rest from RoundState.
 */
#include "round_checks.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "field_cells.h"
#include "headless.h"
#include "round/cycle.h"

namespace {

// What each level's round must start from and report, as the game is to
// play it: the fuzzer's own rows, not the game's.
struct LevelStart {
    int headX, headY;
    int foodX, foodY;
    int rightmostHeadX;  // the free cells' last column
    const char* name;
};
// Indexed by the Level value, so the rows must stay in the enum's order; the assert below checks
// only their number.
constexpr LevelStart kStarts[] = {
    {800, 400, 200, 200, 1490, "USOR"},     // Easy
    {200, 100, 900, 200, 1500, "DIFICIL"},  // Hard: the head may run inside the right wall
};
static_assert(std::size(kStarts) == kLevelCount, "a start for each Level");

// Pixels moved per direction, indexed by RoundState's direction; entry 0 is no move. checkFrame
// tests the direction's range before it indexes these.
constexpr int kStepX[] = {0, 10, -10, 0, 0};
constexpr int kStepY[] = {0, 0, 0, -10, 10};

void require(bool holds, const char* rule, const RoundState& state) {
    if (!holds) broken(rule, state);
}

bool onGrid(int v) { return v % 10 == 0; }

// The body cells the head is compared with after the shift: 2 .. length - 1.
bool headOnBody(const RoundState& state) {
    // Cell 1 holds a copy of the head after the shift, so starting there would report a hit in
    // every frame. A snake of length 1 or 2 can therefore never hit itself.
    for (int k = 2; k < state.length && k < kBodyCapacity; ++k)
        if (x[k] == x[0] && y[k] == y[0]) return true;
    return false;
}

}  // namespace

[[noreturn]] void broken(const char* rule, const RoundState& s) {
    std::fprintf(stderr,
                 "round rule broken: %s\n  head (%d, %d) length %d direction %d key %d food (%d, "
                 "%d) score %d "
                 "frame %d page %d hit %d\n",
                 rule, x[0], y[0], s.length, s.direction, s.pressedKey, s.foodX, s.foodY, s.score,
                 s.frameCount, s.activePage, s.hitIndex);
    std::abort();
}

// The head is copied apart from the state because it lives in the global arrays, which the next
// playFrame overwrites.
FrameBefore snapshot(const RoundState& state) { return {state, x[0], y[0]}; }

void checkRoundStart(Level level, const RoundState& s) {
    const LevelStart& start = kStarts[level];
    require(x[0] == start.headX && y[0] == start.headY, "the head starts at the level's start cell",
            s);
    require(s.foodX == start.foodX && s.foodY == start.foodY, "the food starts at the level's cell",
            s);
    require(s.length == 1 && s.score == 0 && s.frameCount == 0,
            "a round starts at length 1, score 0, frame 0", s);
    require(s.direction == DirRight && s.activePage == 1 && s.hitIndex == -1,
            "a round starts right, page 1", s);
}

void checkFrame(Level level, const FrameBefore& before, const RoundState& s, bool alive,
                DeathCause cause, int frames) {
    require(s.frameCount == frames, "frameCount equals the frames played", s);
    require(onGrid(x[0]) && onGrid(y[0]), "the head stays on the 10-pixel grid", s);
    require(s.length >= 1 && s.length <= kBodyCapacity, "length stays within 1 .. the store", s);
    // Length 4 means three meals and a score of 30.
    require(s.score == (s.length - 1) * 10, "score is (length - 1) * 10", s);
    require(onGrid(s.foodX) && onGrid(s.foodY) && s.foodX >= 50 && s.foodX <= 1500 &&
                s.foodY >= 50 && s.foodY <= 550,
            "the food lies on the grid within x 50..1500, y 50..550", s);

    // One cell per frame, the way the last move went.
    require(s.direction >= DirRight && s.direction <= DirDown, "direction is one of the four moves",
            s);
    require(s.pressedKey == DirNone || s.pressedKey == s.direction,
            "a pressed arrow sets the direction", s);
    require(s.pressedKey != DirNone || s.direction == before.state.direction,
            "no arrow keeps the direction", s);
    require(
        x[0] == before.headX + kStepX[s.direction] && y[0] == before.headY + kStepY[s.direction],
        "the head moves exactly one cell in its direction", s);
    // This holds at length 1 too, where cell 1 is not yet part of the snake.
    require(x[1] == x[0] && y[1] == y[0], "after the shift cell 1 holds the head", s);

    // Growth only by eating, where the previous move left the head.
    const bool ate = before.headX == before.state.foodX && before.headY == before.state.foodY;
    // At kBodyCapacity a meal no longer adds a cell, so the length must then stay the same.
    const int grown = before.state.length + (before.state.length < kBodyCapacity ? 1 : 0);
    require(s.length == (ate ? grown : before.state.length),
            "the snake grows by one exactly when it eats", s);
    // Only the uneaten case is checked; after a meal the new food may lie anywhere within the
    // bounds above.
    require(ate || (s.foodX == before.state.foodX && s.foodY == before.state.foodY),
            "uneaten food stays put", s);

    // Judged by the field's layout, not by the game's head test.
    const bool free = headCellFree(level, x[0], y[0]);
    if (alive) {
        require(free, "a round goes on only with the head on a free cell", s);
        require(!headOnBody(s), "a round goes on only with the head off its body", s);
        // Free cells lie in x 50..1490, y 50..540, plus the column x = 1500 on the hard level.
        require(x[0] >= 50 && y[0] >= 50 && y[0] <= 540 && x[0] <= kStarts[level].rightmostHeadX,
                "a free head lies in the field", s);
        require(s.activePage == 1 - before.state.activePage, "a frame that goes on flips the page",
                s);
        require(s.hitIndex == -1, "no body cell is marked while the round goes on", s);
    } else {
        require(cause == Wall || cause == Body, "a round ends by Wall or Body only", s);
        // The wall takes precedence: Body is accepted only with the head on a free cell, so a head
        // that is both in a wall and on the body must be reported as Wall.
        require(cause == Wall ? !free : free && headOnBody(s),
                "the end's cause matches the head's cell", s);
        require(s.activePage == before.state.activePage, "the last frame leaves the page unflipped",
                s);
    }
    // Both page checks use the page from before the frame, since a surviving frame has already
    // flipped the one in s. With page 1 before, the frame must have drawn on 1 while the window
    // showed 0, and this holds for the last frame as well.
    require(kit::headless::activePage() == before.state.activePage, "the frame drew on its page",
            s);
    require(kit::headless::visualPage() == 1 - before.state.activePage,
            "the window shows the other page", s);
}

// The score is worked out from the length and the times from frameCount, by integer division that
// drops any unfinished unit. The empty string padded to 49 columns gives the spaces before the
// cause. The comparison is exact, so even an extra newline at the end breaks the rule.
void checkReport(const std::string& report, DeathCause cause, Level level, const RoundState& s) {
    char expected[512];
    std::snprintf(expected, sizeof expected,
                  "%49s%s\nDificultate jucata: %s\nAi murit cu scorul %d intr un timp de %d "
                  "minute, %d secunde si %d "
                  "milisecunde\n"
                  "Pentru a repornii jocul apasati tasta ENTER apoi (F9) sau (F9 + Fn)",
                  "",
                  cause == Wall ? "<Ai murit izbit de perete>" : "<Ai murit izbit in corpul tau>",
                  kStarts[level].name, (s.length - 1) * 10, s.frameCount / kFramesPerMinute,
                  s.frameCount / kFramesPerSecond % 60, s.frameCount / kFramesPerTenth % 10);
    if (report != expected) {
        std::fprintf(stderr, "report:\n%s\nexpected:\n%s\n", report.c_str(), expected);
        broken("the report matches the round's end", s);
    }
}
