// One round of the game: its levels, its state, and the frame loop.
// playRound is called by the program once a level is chosen; startRound and
// playFrame let tests, the fuzzer, the autopilot and benchmarks drive a round
// frame by frame (a key oracle may read RoundState and x, y between frames).
#pragma once

// The levels, in the difficulty menu's order; each has its row in levels.cpp.
enum Level { Easy, Hard };
constexpr int kLevelCount = 2;
enum DeathCause { Wall, Body };
enum Direction { DirNone = 0, DirRight = 1, DirLeft = 2, DirUp = 3, DirDown = 4 };

// Cells the body store holds: every cell a head can stand on (the free area,
// plus the column x = 1500 on the hard level) and the drawn tail end, which
// may share the head's cell. A snake can never be longer than this, so the
// store never overflows, however many foods a round eats.
constexpr int kBodyCapacity = 145 * 50 + 50 + 1;

// The body: top-left corners of the snake's cells, index 0 the head.
// Program-wide, zero at program start, written only by the round.
extern int x[kBodyCapacity];
extern int y[kBodyCapacity];

// The variables of one round, owned by whoever runs the frames.
struct RoundState {
    int length;      // body cells drawn
    int direction;   // Direction of the last move, never DirNone
    int pressedKey;  // Direction read in this frame, DirNone when no arrow key
    int foodX;       // top-left corner of the food cell
    int foodY;
    int score;       // (length - 1) * 10
    int frameCount;  // frames played, the current one included
    int activePage;  // page this frame draws on, 0 or 1
    int hitIndex;    // body cell found under the head, -1 for none
};

// Plays one round on the level to its end and writes the report.
void playRound(Level level);

// Sets up the state of a round, as playRound does before its first frame.
void startRound(Level level, RoundState& state);
// Plays one frame. Returns false when an end test fired; cause then says
// which, and the page is left unflipped.
bool playFrame(Level level, RoundState& state, DeathCause& cause);
