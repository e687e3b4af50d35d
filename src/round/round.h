// One round of the game: its levels, its state, and the frame loop.
// playRound is called by the program once a level is chosen; startRound and
// playFrame let tests, the fuzzer and benchmarks drive a round frame by frame.
#pragma once

enum Level { Easy, Hard };
enum DeathCause { Wall, Body };
enum Direction { DirNone = 0, DirRight = 1, DirLeft = 2, DirUp = 3, DirDown = 4 };

// Cells the body store holds: every cell a head can stand on (the free area,
// plus the column x = 1500 on the hard level) and the drawn tail end.
constexpr int kBodyCapacity = 145 * 50 + 50 + 1;

// The body: top-left corners of the snake's cells, index 0 the head.
// Program-wide, zero at program start, written only by the round.
extern int x[kBodyCapacity];
extern int y[kBodyCapacity];

struct RoundState {
    int length;
    int direction;
    int pressedKey;
    int foodX;
    int foodY;
    int score;
    int frameCount;
    int activePage;
    int hitIndex;
};

// Plays one round on the level to its end and writes the report.
void playRound(Level level);

// Sets up the state of a round, as playRound does before its first frame.
void startRound(Level level, RoundState& state);
// Plays one frame. Returns false when an end test fired; cause then says which.
bool playFrame(Level level, RoundState& state, DeathCause& cause);
